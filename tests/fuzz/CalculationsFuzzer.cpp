// libFuzzer target: any quiver within the program's limits and any dimension vector of at most
// seven-digit entries, through every calculation command of a document. A crash, a sanitizer
// report, a hang or a generic decomposition that does not add up to the dimension vector is a
// finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/CvorlanDoc.h"

namespace {

// Reads the input front to back; past its end every byte is 0.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    int Next() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool AtEnd() const { return m_pos >= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

void CheckGenericSum(Quiver& quiver, const DimensionVector& dim) {
    Decomposition d;
    d.Reset(quiver.m_vertexCount);
    d.m_target = dim;
    if (quiver.GenericDecomposition(d) <= 0) {
        return;
    }
    for (int e = 0; e < quiver.m_vertexCount; ++e) {
        long long sum = 0;
        for (int t = 0; t < d.m_vectorCount; ++t) {
            sum += static_cast<long long>(d.m_multiplicities[t]) * d.m_vectors[t][e];
        }
        if (sum != dim[e]) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    CvorlanDoc doc;
    Quiver& quiver = *doc.m_quiver;
    const int n = 1 + in.Next() % kMaxVertices;
    for (int i = 0; i < n; ++i) {
        quiver.AddVertex();
    }
    // Entries: two bytes scaled so that both small and seven-digit values occur.
    for (int i = 0; i < n; ++i) {
        const int high = in.Next();
        const int low = in.Next();
        const int value = high >= 200 ? (high * 256 + low) * 150 % 10000000 : low % 8;
        doc.SetDimension(i, value);
    }
    // Arrows: tail, head and a count of parallel copies, until the input ends.
    while (!in.AtEnd()) {
        const int tail = in.Next() % n;
        const int head = in.Next() % n;
        const int byte = in.Next();
        const int copies = byte >= 250 ? 300 : 1 + byte % 4;
        for (int k = 0; k < copies && quiver.AddArrow(tail, head); ++k) {
        }
    }
    doc.m_lineChars = 1 + (size % 80);
    CheckGenericSum(quiver, doc.m_dim);
    doc.TitsFormCommand();
    doc.GenericDecompositionCommand();
    doc.PerpendicularCommand(true);
    doc.PerpendicularCommand(false);
    doc.GenericSSCommand();
    return 0;
}
