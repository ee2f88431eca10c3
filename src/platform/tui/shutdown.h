// The ways out: E&xit, closing the window, the signals and the fatal paths.
#pragma once

// SIGHUP, SIGTERM and SIGINT end the program at once with status 0 and write nothing; the
// fatal signals restore the terminal before they take their usual course.
void InstallSignalHandlers();
