#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Decomposition.h"
#include "engine/DimensionVector.h"
#include "engine/EulerMatrix.h"
#include "engine/ExactVector.h"
#include "engine/Outcome.h"

class Quiver;

// The calculations a document offers on its dimension vector.
enum class Calculation {
    TitsForm,
    GenericDecomposition,
    RightPerpendicular,
    LeftPerpendicular,
    GenericSS,
};

// The one table of calculations. Every place that offers them iterates it: vorlan-calc (its
// commands, --help and --batch), the Python module, the Calculation menu, the benchmarks and the
// tests. The document runs each row through CvorlanDoc::RunCalculation(calculation). A new
// calculation is one row here and its case in CalculationsOfVector::Run.
struct CalculationEntry {
    Calculation calculation;
    const char* name;         // the command of vorlan-calc and the Python module
    const char* description;  // what vorlan-calc --help says of it
    const char* menuText;     // its item of the Calculation menu, "&" before the access key
    const char* submenu;      // the submenu of that menu holding the item, or nullptr
    int menuPlace;            // the item's place in the menu (rows of one submenu follow on)
    const char* label;        // what its result line says after the calculation number
    const char* menuKeys;     // its shortcut in the window, as a portable key-sequence text
};

inline constexpr std::array<CalculationEntry, 5> kCalculations = {{
    {Calculation::TitsForm, "tits", "Tits form of the dimension vector", "&Tits form", nullptr, 4,
     ": Tits form of ", "Ctrl+T"},
    {Calculation::GenericDecomposition, "generic", "generic (canonical) decomposition",
     "&Generic decomposition", nullptr, 0, ": Generic ", "Ctrl+G"},
    {Calculation::RightPerpendicular, "right", "right perpendicular category", "&Right",
     "&Perpendicular category", 1, ": RPerpCtgry of ", "Ctrl+R"},
    {Calculation::LeftPerpendicular, "left", "left perpendicular category", "&Left",
     "&Perpendicular category", 2, ": LPerpCtgry of ", "Ctrl+L"},
    {Calculation::GenericSS, "ss", "generic locally semi-simple decomposition",
     "Generic &locally s.s. decomposition", nullptr, 3, ": GenericSS ", "Ctrl+Shift+G"},
}};

// The names of the calculations in table order, as a sentence: "tits, generic, right, left and
// ss".
std::string CalculationNames();

// The row of a calculation, and the row with that name (nullptr for an unknown name).
const CalculationEntry& EntryOf(Calculation calculation);
const CalculationEntry* FindCalculation(std::string_view name);

// What a calculation found.
enum class CalculationOutcome {
    TitsForm,           // `titsForm` holds <d, d>
    Summands,           // `list` holds the summands and their multiplicities; `real` marks the
                        // real ones (<v, v> = 1)
    Simples,            // `simples` holds the simple objects of the perpendicular category
    NotPrehomogeneous,  // some summand of d is imaginary: no perpendicular category is computed
    Empty,              // d has n summands: both perpendicular categories are empty
    TooLarge,           // a number of the calculation outgrew the engine's integers
    NoResult,           // the engine could not settle the calculation
};

// A plain value; only the fields its outcome names have meaning.
struct CalculationResult {
    CalculationOutcome outcome = CalculationOutcome::NoResult;
    __int128 titsForm = 0;
    Decomposition list;
    std::array<bool, kVectorSize> real{};
    // Exact: on quivers within the limits an object may have entries beyond 32 bits.
    std::vector<ExactVector> simples;
};

// Runs the calculation for the dimension vector `dim` (entries 0 to n-1, not negative) on q.
// It leaves q as it is whenever q has a vertex order, as every quiver built by AddVertex or read
// from a file has, so that several threads may calculate on one quiver at once.
// Example on 1->2 with d = (1,2): generic gives (1,1) once and (0,1) once, both real.
CalculationResult Calculate(Calculation calculation, Quiver& q, const DimensionVector& dim);

// Several calculations of one dimension vector on one quiver, as a batch line asks for them:
// the Euler form is counted once, and the generic decomposition, which every calculation but the
// Tits form starts from, is found once. Each Run gives what Calculate would. The quiver must not
// change while this lives.
class CalculationsOfVector {
public:
    CalculationsOfVector(Quiver& q, const DimensionVector& dim);
    CalculationResult Run(Calculation calculation);
    // The same into `result`, which a caller running many calculations keeps, so that it is not
    // made anew for each: the fields the outcome names are written (of the list, the places of
    // its vectors; the places after them keep what they held).
    void RunInto(Calculation calculation, CalculationResult& result);

private:
    Quiver& m_quiver;
    const EulerMatrix m_form;
    Decomposition m_generic;  // the target, then the generic decomposition once m_genericDone
    bool m_genericDone = false;
    CountOrOutcome m_genericOutcome = 0;
};
