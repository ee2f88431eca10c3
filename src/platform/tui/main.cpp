#include <clocale>

#include "app/startup.h"

int main() {
  std::setlocale(LC_ALL, "");
  RunTessaro();
}
