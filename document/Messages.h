#pragma once

#include <string>

#include "engine/DimensionVector.h"

// Every text the program shows the user in a message box, each defined once.
namespace Messages {

// Refusals (OK button).
inline constexpr const char* kOrientedCycles = "We do not support oriented cycles";
inline constexpr const char* kTooClose = "Chosen point is too close to an existing vertex or arrow";
inline constexpr const char* kCountingMoney =
    "You seem to be counting money instead of doing math:-)";

inline std::string TooManyVertices() {
    return "We allow at most " + std::to_string(kMaxVertices) + " vertices";
}

// The store keeps at most this many arrows out of one vertex; saying nothing when one more is
// refused would look as if the click had been lost.
inline std::string TooManyArrows() {
    return "We allow at most " + std::to_string(kMaxArrowsPerVertex) + " arrows out of one vertex";
}

// Questions (OK and Cancel).
inline constexpr const char* kAddArrowQuestion =
    "To add an arrow, press OK and select second vertex";
inline constexpr const char* kAddVertexQuestion = "Add Vertex?";
inline constexpr const char* kDeleteVertexQuestion = "Delete Vertex?";
inline constexpr const char* kDeleteArrowQuestion = "Delete Arrow?";

// File commands of the shell (OK button); the file's path and the system's reason follow.
inline constexpr const char* kCannotOpenFile = "Cannot open the file ";
inline constexpr const char* kCannotSaveFile = "Cannot save the file ";

}  // namespace Messages
