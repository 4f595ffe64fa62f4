#pragma once
#include <cstdint>

// How a message box was answered.
enum class MessageBoxResult : int32_t { None = 0, Yes = 1, No = 2, Cancel = 3 };

// What the back key did to the message boxes (Fail is never produced).
enum class MessageBoxExitResult : int32_t { Success = 0, NoMessageBox = 1, IgnoreExit = 2, Fail = 3 };
