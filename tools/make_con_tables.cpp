// tessaro-tables [CODE-PAGE [FOLDER]]: writes ebctoans.con, anstoebc.con, ebctoasc.con,
// asctoebc.con and customer.con for an EBCDIC code page of iconv (IBM037 unless named) into
// FOLDER (the working directory unless named).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "translate/con_tables.h"

namespace {

void WriteTable(const std::filesystem::path& file, const ByteTable& table) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(table.data()), table.size());
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 || (argc > 1 && argv[1][0] == '-')) {
    std::fprintf(stderr, "usage: tessaro-tables [CODE-PAGE [FOLDER]]  (default: IBM037 .)\n");
    return 64;
  }
  const std::string codePage = argc > 1 ? argv[1] : "IBM037";
  const std::filesystem::path folder = argc > 2 ? argv[2] : ".";
  try {
    const ConTables tables = MakeConTables(codePage);
    WriteTable(folder / "ebctoans.con", tables.ebcToAns);
    WriteTable(folder / "anstoebc.con", tables.ansToEbc);
    WriteTable(folder / "ebctoasc.con", tables.ebcToAsc);
    WriteTable(folder / "asctoebc.con", tables.ascToEbc);
    WriteTable(folder / "customer.con", tables.customer);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tessaro-tables: %s\n", error.what());
    return 1;
  }
  return 0;
}
