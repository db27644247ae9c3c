#pragma once

#include <pybind11/pybind11.h>

#include "engine/ExactInteger.h"

// The one conversion of an engine number (a vector entry, a multiplicity, a form value) to a
// Python int: exact whatever its size, so that results beyond 64 bits stay whole.
pybind11::int_ ToPythonInt(__int128 value);
pybind11::int_ ToPythonInt(const ExactInteger& value);
