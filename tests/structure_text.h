// The text of a structure file (.str), as the structure search writes it and the loader reads it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The "Field #" lines of the given field lengths, numbered from 1.
inline std::string FieldLines(const std::vector<int>& fields) {
  std::string text;
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string number = std::to_string(i + 1);
    text += "Field #" + std::string(3 - std::min<size_t>(3, number.size()), ' ') + number +
            ":    " + std::to_string(fields[i]) + "\r\n";
  }
  return text;
}

inline std::string StructureText(const std::string& path,
                                 int64_t records,
                                 int64_t size,
                                 int length,
                                 const std::vector<int>& fields) {
  return "File Name        :  " + path + "\r\nNumber of Records:  " + std::to_string(records) +
         "\r\nSize of File     :  " + std::to_string(size) +
         "\r\nLength Record    :  " + std::to_string(length) + "\r\n" + FieldLines(fields);
}
