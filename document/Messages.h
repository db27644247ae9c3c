#pragma once

// Every text the program shows the user in a message box, each defined once.
namespace Messages {

inline constexpr const char* kOrientedCycles = "We do not support oriented cycles";

}  // namespace Messages
