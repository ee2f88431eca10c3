#include <clocale>

#include "app/startup.h"
#include "platform/tui/recorder.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  StartRecordingFromCommandLine(argc, argv);
  RunTessaro();
}
