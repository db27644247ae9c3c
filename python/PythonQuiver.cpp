#include "python/PythonQuiver.h"

#include <climits>

#include "document/CvorlanDoc.h"
#include "document/DocumentFile.h"
#include "document/FileAccess.h"
#include "document/Messages.h"
#include "document/QuiverFromArrows.h"
#include "document/ResultText.h"
#include "engine/EulerMatrix.h"
#include "python/PythonInt.h"

namespace py = pybind11;

namespace {

constexpr long long kLargestDocumentEntry = 9999999;  // seven digits, as the window takes them

// A whole number from Python (an int, or anything with __index__ such as numpy's integers); one
// beyond 64 bits reads as the nearest 64-bit number, which every caller then refuses as out of
// range. False when it is not a whole number.
bool ReadWhole(const py::handle& item, long long& value) {
    PyObject* index = PyNumber_Index(item.ptr());
    if (!index) {
        PyErr_Clear();
        return false;
    }
    int overflow = 0;
    value = PyLong_AsLongLongAndOverflow(index, &overflow);
    Py_DECREF(index);
    if (overflow != 0) {
        value = overflow < 0 ? LLONG_MIN : LLONG_MAX;
    }
    return true;
}

py::sequence AsSequence(const py::handle& value, const char* what) {
    if (!py::isinstance<py::sequence>(value) || py::isinstance<py::str>(value) ||
        py::isinstance<py::bytes>(value)) {
        throw py::type_error(std::string(what) + " must be a sequence of whole numbers");
    }
    return py::reinterpret_borrow<py::sequence>(value);
}

// A vector of n entries from `least` to `most`: a dimension vector when `least` is 0, any
// vector of the Euler form otherwise.
DimensionVector ReadVector(const py::handle& value, int n, long long least, long long most) {
    const py::sequence entries = AsSequence(value, "a dimension vector");
    if (entries.size() != static_cast<std::size_t>(n)) {
        throw py::value_error(Messages::DimensionCountMismatch(entries.size(), n));
    }
    DimensionVector v{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        long long entry = 0;
        if (!ReadWhole(entries[i], entry)) {
            throw py::type_error(Messages::DimensionEntryNotWhole(i));
        }
        if (least < 0) {
            if (entry < least || entry > most) {
                throw py::value_error(Messages::VectorEntryOutOfRange(i));
            }
        } else if (entry < 0) {
            throw py::value_error(Messages::DimensionEntryNegative(i));
        }
        if (entry > most) {
            throw py::value_error(most == kLargestDocumentEntry
                                      ? Messages::DimensionEntryTooLong(i)
                                      : Messages::DimensionEntryTooLarge(i, most));
        }
        v[i] = static_cast<int>(entry);
    }
    return v;
}

template <class Vector>
py::tuple VectorTuple(const Vector& v, int n) {
    py::tuple t(n);
    for (int i = 0; i < n; ++i) {
        t[i] = ToPythonInt(v[i]);
    }
    return t;
}

// (tail, head) pairs from Python, checked only for being pairs of whole numbers; the builder
// checks the rest.
ArrowList ReadArrows(const py::iterable& arrows) {
    ArrowList list;
    for (const py::handle arrow : arrows) {
        long long ends[2] = {0, 0};
        bool ok = py::isinstance<py::sequence>(arrow) && !py::isinstance<py::str>(arrow) &&
                  py::len(arrow) == 2;
        for (int k = 0; ok && k < 2; ++k) {
            ok = ReadWhole(arrow[py::int_(k)], ends[k]);
        }
        if (!ok) {
            throw py::type_error("an arrow must be a (tail, head) pair of whole numbers, not " +
                                 py::repr(arrow).cast<std::string>());
        }
        list.emplace_back(ends[0], ends[1]);
    }
    return list;
}

// Raises the Python exception of that type with the message.
[[noreturn]] void Raise(PyObject* type, const std::string& message) {
    PyErr_SetString(type, message.c_str());
    throw py::error_already_set();
}

std::shared_ptr<const CvorlanDoc> Build(long long vertices, const ArrowList& arrows) {
    auto doc = std::make_shared<CvorlanDoc>();
    std::string error;
    if (!BuildDocument(vertices, arrows, *doc, error)) {
        throw py::value_error(error);
    }
    return doc;
}

}  // namespace

PythonQuiver::PythonQuiver(std::shared_ptr<const CvorlanDoc> doc) : m_doc(std::move(doc)) {}

PythonQuiver::PythonQuiver(const py::handle& vertices, const py::iterable& arrows) {
    long long n = 0;
    if (!ReadWhole(vertices, n)) {
        throw py::type_error("the number of vertices must be a whole number, not " +
                             py::repr(vertices).cast<std::string>());
    }
    m_doc = Build(n, ReadArrows(arrows));
}

PythonQuiver PythonQuiver::FromMatrix(const py::iterable& matrix) {
    // Too many rows are refused before any is read.
    if (py::isinstance<py::sequence>(matrix) && py::len(matrix) > kMaxVertices) {
        throw py::value_error(
            Messages::VertexCountOutOfRange(static_cast<long long>(py::len(matrix))));
    }
    std::vector<std::vector<long long>> rows;
    for (const py::handle row : matrix) {
        if (!py::isinstance<py::iterable>(row) || py::isinstance<py::str>(row)) {
            throw py::type_error("every row of the matrix must be a sequence of whole numbers");
        }
        rows.emplace_back();
        for (const py::handle item : py::reinterpret_borrow<py::iterable>(row)) {
            long long count = 0;
            if (!ReadWhole(item, count)) {
                throw py::type_error("every entry of the matrix must be a whole number, not " +
                                     py::repr(item).cast<std::string>());
            }
            rows.back().push_back(count);
        }
    }
    ArrowList arrows;
    std::string error;
    if (!ArrowsOfMatrix(rows, arrows, error)) {
        throw py::value_error(error);
    }
    return PythonQuiver(Build(static_cast<long long>(rows.size()), arrows));
}

PythonQuiver PythonQuiver::Load(const std::string& path) {
    std::string text;
    std::string reason;
    if (!FileAccess::ReadSmallFile(path, DocumentFile::kMaxFileBytes, text, reason)) {
        Raise(PyExc_OSError, Messages::FileProblem(Messages::kCannotOpenFile, path, reason));
    }
    auto doc = std::make_shared<CvorlanDoc>();
    if (!doc->Deserialize(text, reason)) {
        throw py::value_error(Messages::FileProblem(Messages::kCannotOpenFile, path, reason));
    }
    return PythonQuiver(std::move(doc));
}

int PythonQuiver::VertexCount() const {
    return m_doc->m_quiver->m_vertexCount;
}

py::list PythonQuiver::Arrows() const {
    py::list arrows;
    const Quiver& q = *m_doc->m_quiver;
    for (int i = 0; i < q.m_vertexCount; ++i) {
        for (int s = 0; s < q.ArrowCount(i); ++s) {
            arrows.append(py::make_tuple(i + 1, q.ArrowTarget(i, s) + 1));
        }
    }
    return arrows;
}

py::tuple PythonQuiver::Dimension() const {
    return VectorTuple(m_doc->m_dim, VertexCount());
}

std::string PythonQuiver::Repr() const {
    return "Quiver(" + std::to_string(VertexCount()) + ", " +
           py::repr(Arrows()).cast<std::string>() + ")";
}

py::int_ PythonQuiver::EulerForm(const py::handle& a, const py::handle& b) const {
    const DimensionVector u = ReadVector(a, VertexCount(), INT32_MIN, INT32_MAX);
    const DimensionVector v = ReadVector(b, VertexCount(), INT32_MIN, INT32_MAX);
    return ToPythonInt(EulerMatrix(*m_doc->m_quiver)(u, v));
}

CalculationResult PythonQuiver::Run(Calculation calculation, const py::handle& d) const {
    const DimensionVector dim = ReadVector(d, VertexCount(), 0, INT32_MAX);
    CalculationResult result;
    {
        py::gil_scoped_release released;
        // The store is only read: it has its vertex order from the start.
        result = Calculate(calculation, *m_doc->m_quiver, dim);
    }
    if (result.outcome == CalculationOutcome::TooLarge) {
        Raise(PyExc_OverflowError, FailureReason(result.outcome));
    }
    if (result.outcome == CalculationOutcome::NoResult) {
        throw std::runtime_error(FailureReason(result.outcome));
    }
    return result;
}

py::int_ PythonQuiver::TitsForm(const py::handle& d) const {
    return ToPythonInt(Run(Calculation::TitsForm, d).titsForm);
}

namespace {

py::list SummandList(const CalculationResult& result, int n) {
    py::list summands;
    for (int t = 0; t < result.list.m_vectorCount; ++t) {
        summands.append(py::make_tuple(VectorTuple(result.list.m_vectors[t], n),
                                       ToPythonInt(result.list.m_multiplicities[t])));
    }
    return summands;
}

}  // namespace

py::list PythonQuiver::GenericDecomposition(const py::handle& d) const {
    return SummandList(Run(Calculation::GenericDecomposition, d), VertexCount());
}

py::list PythonQuiver::GenericSSDecomposition(const py::handle& d) const {
    return SummandList(Run(Calculation::GenericSS, d), VertexCount());
}

bool PythonQuiver::IsSchurRoot(const py::handle& d) const {
    const CalculationResult result = Run(Calculation::GenericDecomposition, d);
    return result.list.m_vectorCount == 1 && result.list.m_multiplicities[0] == 1;
}

py::object PythonQuiver::Perpendicular(Side side, const py::handle& d) const {
    const CalculationResult result = Run(
        side == Side::Right ? Calculation::RightPerpendicular : Calculation::LeftPerpendicular, d);
    if (result.outcome == CalculationOutcome::NotPrehomogeneous) {
        return py::none();
    }
    py::list simples;
    for (const ExactVector& object : result.simples) {
        simples.append(VectorTuple(object, VertexCount()));
    }
    return simples;
}

std::unique_ptr<CvorlanDoc> PythonQuiver::Copy() const {
    auto copy = std::make_unique<CvorlanDoc>();
    std::string problem;
    copy->Deserialize(m_doc->Serialize(), problem);  // its own stored form always reads back
    return copy;
}

py::list PythonQuiver::ResultLines(const py::handle& d, const py::handle& commands,
                                   int width) const {
    std::vector<Calculation> calculations;
    const auto add = [&calculations](const py::handle& name) {
        const CalculationEntry* entry =
            py::isinstance<py::str>(name) ? FindCalculation(name.cast<std::string>()) : nullptr;
        if (!entry) {
            throw py::value_error(Messages::UnknownCalculation(py::str(name)));
        }
        calculations.push_back(entry->calculation);
    };
    if (py::isinstance<py::str>(commands)) {
        add(commands);
    } else if (py::isinstance<py::iterable>(commands)) {
        for (const py::handle name : py::reinterpret_borrow<py::iterable>(commands)) {
            add(name);
        }
    } else {
        throw py::type_error("commands must be a calculation's name or a list of names");
    }
    if (width < 1 || width > 1000000) {
        throw py::value_error("the width must be between 1 and 1000000");
    }
    const DimensionVector dim = ReadVector(d, VertexCount(), 0, kLargestDocumentEntry);
    std::unique_ptr<CvorlanDoc> doc = Copy();
    doc->EnterEditMode();  // a fresh log, numbered from 1
    for (int i = 0; i < VertexCount(); ++i) {
        doc->SetDimension(i, dim[i]);
    }
    doc->m_mode = Mode::SetDimension;
    py::list lines;
    for (const Calculation calculation : calculations) {
        // One calculation at a time: all of its lines (at most 10) are still in the log.
        const int before = doc->m_lineCount;
        {
            py::gil_scoped_release released;
            doc->RunCalculation(calculation, width);
        }
        for (int k = before; k < doc->m_lineCount; ++k) {
            lines.append(doc->LogLine(k));
        }
    }
    return lines;
}

void PythonQuiver::Save(const std::string& path, const py::handle& dim) const {
    std::unique_ptr<CvorlanDoc> doc = Copy();
    if (!dim.is_none()) {
        const DimensionVector d = ReadVector(dim, VertexCount(), 0, kLargestDocumentEntry);
        for (int i = 0; i < VertexCount(); ++i) {
            doc->SetDimension(i, d[i]);
        }
        doc->m_mode = VertexCount() > 0 ? Mode::SetDimension : Mode::EditQuiver;
    }
    std::string message;
    if (!DocumentFile::Save(path, *doc, message)) {
        Raise(PyExc_OSError, message);
    }
}
