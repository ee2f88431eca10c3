// The release both programs report.
#pragma once

constexpr char kVersion[] = "1.2e";
