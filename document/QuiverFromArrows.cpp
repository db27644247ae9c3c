/*
 * Builds a quiver, bare or inside a document, from a list of numbered arrows, and makes such lists
 * from typed text or a matrix. The list may hold any values, so both builders check the vertex
 * count first, create the vertices and then pass every arrow through AddArrows, which does the
 * checking against the store. The first refusal stops the work and leaves its message in error.
 */
#include "document/QuiverFromArrows.h"

#include "document/CircleLayout.h"
#include "document/CvorlanDoc.h"
#include "document/Messages.h"
#include "document/NumberText.h"
#include "engine/Quiver.h"

namespace {

bool CheckVertexCount(long long vertices, std::string& error) {
    if (vertices < 1 || vertices > kMaxVertices) {
        error = Messages::VertexCountOutOfRange(vertices);
        return false;
    }
    return true;
}

bool AddArrows(long long vertices, const ArrowList& arrows, Quiver& quiver, std::string& error) {
    for (const auto& [tail, head] : arrows) {
        const std::string name = std::to_string(tail) + ">" + std::to_string(head);
        // Must precede the casts to int below, since a tail or head may be any long long. The
        // count itself fits an int because both callers have run CheckVertexCount.
        if (tail < 1 || tail > vertices || head < 1 || head > vertices) {
            error = Messages::ArrowOutsideVertices(name, static_cast<int>(vertices));
            return false;
        }
        const int t = static_cast<int>(tail) - 1;
        // Tested before AddArrow so that a full row gets its own message and a refusal below can
        // be reported as a cycle. Repeated arrows each take a place in the row.
        if (quiver.ArrowCount(t) >= kMaxArrowsPerVertex) {
            error = Messages::ArrowBeyondRowLimit(name, tail);
            return false;
        }
        if (!quiver.AddArrow(t, static_cast<int>(head) - 1)) {
            error = "arrow " + name + ": " + Messages::kOrientedCycles;
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseArrows(const std::string& text, int vertices, ArrowList& arrows, std::string& error) {
    // SplitList would return one empty part here, which the loop would refuse as no arrow. For the
    // same reason a trailing comma, as in "1>2,", is an error.
    if (Trim(text).empty()) {
        return true;
    }
    for (const std::string& part : SplitList(text, ',')) {
        const auto ends = SplitList(part, '>');
        // Both "1" and "1>2>3" fail here, having one and three ends instead of two.
        const auto tail = ends.size() == 2 ? ParseNumber(ends[0]) : std::nullopt;
        const auto head = ends.size() == 2 ? ParseNumber(ends[1]) : std::nullopt;
        if (!tail || !head) {
            error = Messages::ArrowTextNotAnArrow(part);
            return false;
        }
        if (*tail < 1 || *tail > vertices || *head < 1 || *head > vertices) {
            error = Messages::ArrowTextOutsideVertices(part, vertices);
            return false;
        }
        // Arrows added before a bad part stay in the list when the function returns false.
        arrows.emplace_back(*tail, *head);
    }
    return true;
}

bool BuildQuiver(long long vertices, const ArrowList& arrows, Quiver& quiver, std::string& error) {
    if (!CheckVertexCount(vertices, error)) {
        return false;
    }
    for (long long i = 0; i < vertices; ++i) {
        quiver.AddVertex();
    }
    return AddArrows(vertices, arrows, quiver, error);
}

bool BuildDocument(long long vertices, const ArrowList& arrows, CvorlanDoc& doc,
                   std::string& error) {
    if (!CheckVertexCount(vertices, error)) {
        return false;
    }
    const int n = static_cast<int>(vertices);
    for (int i = 0; i < n; ++i) {
        const auto [x, y] = CirclePosition(i, n);
        doc.AddVertexAt(x, y);
    }
    return AddArrows(vertices, arrows, *doc.m_quiver, error);
}

bool ArrowsOfMatrix(const std::vector<std::vector<long long>>& matrix, ArrowList& arrows,
                    std::string& error) {
    const std::size_t n = matrix.size();
    // Refused before its arrows are listed: a huge matrix would list too many of them.
    if (n > static_cast<std::size_t>(kMaxVertices)) {
        error = Messages::VertexCountOutOfRange(static_cast<long long>(n));
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Every row length is checked before the next loop, which indexes n columns in each row.
        if (matrix[i].size() != n) {
            error = Messages::MatrixNotSquare(i, matrix[i].size(), n);
            return false;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const long long count = matrix[i][j];
            if (count < 0) {
                error = Messages::MatrixNegativeEntry(i, j);
                return false;
            }
            // One arrow past the limit is enough for the store to refuse with its message.
            for (long long k = 0; k < count && k <= kMaxArrowsPerVertex; ++k) {
                arrows.emplace_back(i + 1, j + 1);
            }
        }
    }
    return true;
}
