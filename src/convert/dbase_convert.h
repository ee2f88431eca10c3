#pragma once

void CommandConvertDbase();  // 109
