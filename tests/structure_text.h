// The text of a structure file (.str), as the structure search writes it and the loader reads it.
#pragma once

#include <initializer_list>
#include <string>

inline std::string StructureText(
    const std::string& path, int records, int size, int length, std::initializer_list<int> fields) {
  std::string text = "File Name        :  " + path +
                     "\r\nNumber of Records:  " + std::to_string(records) +
                     "\r\nSize of File     :  " + std::to_string(size) +
                     "\r\nLength Record    :  " + std::to_string(length) + "\r\n";
  int i = 1;
  for (int field : fields) {
    std::string number = std::to_string(i++);
    text += "Field #" + std::string(3 - number.size(), ' ') + number + ":    " +
            std::to_string(field) + "\r\n";
  }
  return text;
}
