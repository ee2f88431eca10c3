// The InfoStruc command: the figures and fields of what is open.
#pragma once

void CommandInfoStruc();
