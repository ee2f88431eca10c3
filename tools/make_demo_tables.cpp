// Writes the demo dBASE tables of demo/ into the folder named on the command line
// (make_demo_tables demo):
//   clients.dbf    dBASE III+ with a memo field (version 0x83) and one deleted record
//   stock.dbf      dBASE II
// Both end with the 0x1A that dBASE writes after the last record.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Field {
  std::string name;
  char type;
  int length;
  int decimals;
};

void PutLe16(std::string& bytes, size_t at, unsigned value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

int RecordLength(const std::vector<Field>& fields) {
  int length = 1;  // the deletion flag
  for (const Field& field : fields) length += field.length;
  return length;
}

std::string Record(char flag,
                   const std::vector<Field>& fields,
                   const std::vector<std::string>& values) {
  std::string record(1, flag);
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string value = values[i];
    // Numbers stand right-aligned, everything else left-aligned.
    if (fields[i].type == 'N') value.insert(0, fields[i].length - value.size(), ' ');
    value.resize(fields[i].length, ' ');
    record += value;
  }
  return record;
}

// Header: version, date of last update (YY MM DD), record count (32 bits), header length,
// record length, 20 reserved bytes; 32-byte descriptors; 0x0D.
std::string Dbase3(const std::vector<Field>& fields, const std::vector<std::string>& records) {
  std::string bytes(32, '\0');
  bytes[0] = static_cast<char>(0x83);
  bytes[1] = 94;
  bytes[2] = 5;
  bytes[3] = 17;
  PutLe16(bytes, 4, static_cast<unsigned>(records.size()));
  PutLe16(bytes, 8, static_cast<unsigned>(32 + 32 * fields.size() + 1));
  PutLe16(bytes, 10, static_cast<unsigned>(RecordLength(fields)));
  for (const Field& field : fields) {
    std::string descriptor(32, '\0');
    descriptor.replace(0, field.name.size(), field.name);
    descriptor[11] = field.type;
    descriptor[16] = static_cast<char>(field.length);
    descriptor[17] = static_cast<char>(field.decimals);
    bytes += descriptor;
  }
  bytes += '\x0D';
  for (const std::string& record : records) bytes += record;
  return bytes + '\x1A';
}

// Header: version 2, record count (16 bits), date (MM DD YY), record length; 16-byte
// descriptors; 0x0D; the header is always 521 bytes long.
std::string Dbase2(const std::vector<Field>& fields, const std::vector<std::string>& records) {
  std::string bytes(8, '\0');
  bytes[0] = 2;
  PutLe16(bytes, 1, static_cast<unsigned>(records.size()));
  bytes[3] = 11;
  bytes[4] = 3;
  bytes[5] = 84;
  PutLe16(bytes, 6, static_cast<unsigned>(RecordLength(fields)));
  for (const Field& field : fields) {
    std::string descriptor(16, '\0');
    descriptor.replace(0, field.name.size(), field.name);
    descriptor[11] = field.type;
    descriptor[12] = static_cast<char>(field.length);
    descriptor[15] = static_cast<char>(field.decimals);
    bytes += descriptor;
  }
  bytes += '\x0D';
  if (bytes.size() < 521) bytes.resize(521, '\0');
  for (const std::string& record : records) bytes += record;
  return bytes + '\x1A';
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_tables FOLDER\n");
    return 64;
  }
  std::string folder = argv[1];

  std::vector<Field> clients = {{"NAME", 'C', 20, 0},
                                {"CITY", 'C', 15, 0},
                                {"BALANCE", 'N', 9, 2},
                                {"JOINED", 'D', 8, 0},
                                {"ACTIVE", 'L', 1, 0},
                                {"NOTES", 'M', 10, 0}};
  // Windows-1252 text: 0xFC is u with diaeresis, 0xE9 e with acute.
  std::string clientsTable = Dbase3(
      clients,
      {Record(
           ' ', clients, {"M\xFCller GmbH", "Hamburg", "1250.00", "19890412", "T", "         1"}),
       Record(' ', clients, {"Caf\xE9 Central", "Wien", "87.50", "19910730", "T", ""}),
       Record('*', clients, {"Old Account Ltd", "London", "0.00", "19850101", "F", "         3"}),
       Record(' ', clients, {"Nordic Parts AB", "Malm\xF6", "-42.10", "19930215", "T", ""})});

  std::vector<Field> stock = {
      {"PARTNO", 'C', 6, 0}, {"DESCR", 'C', 20, 0}, {"PRICE", 'N', 7, 2}, {"STOCK", 'N', 4, 0}};
  std::string stockTable = Dbase2(stock,
                                  {Record(' ', stock, {"A-100", "Hex bolt M8", "0.45", "1200"}),
                                   Record(' ', stock, {"A-210", "Washer 8 mm", "0.05", "5000"}),
                                   Record(' ', stock, {"B-007", "Hinge, brass", "3.90", "75"})});

  if (!WriteFile(folder + "/clients.dbf", clientsTable) ||
      !WriteFile(folder + "/stock.dbf", stockTable)) {
    std::perror(folder.c_str());
    return 1;
  }
  return 0;
}
