#include "engine/Elimination.h"

#include <cmath>
#include <utility>

bool Elimination::Factor(const std::array<DimensionVector, kVectorSize>& vectors,
                         const int* columns, int count, int n) {
    m_n = n;
    m_count = count;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < count; ++i) {
            m_matrix[j][i] = vectors[columns[i]][j];
        }
    }
    for (int p = 0; p < count; ++p) {
        int row = -1;
        for (int j = p; j < n; ++j) {
            const double size = std::fabs(m_matrix[j][p]);
            if (m_matrix[j][p] == 0.0) {
                continue;
            }
            const double best = row < 0 ? 0.0 : std::fabs(m_matrix[row][p]);
            if (row < 0 || size < best) {
                row = j;
            }
        }
        if (row < 0) {
            return false;
        }
        m_pivotRow[p] = row;
        if (row != p) {
            // Columns before p hold zeros in both rows by now.
            for (int i = p; i < count; ++i) {
                std::swap(m_matrix[p][i], m_matrix[row][i]);
            }
        }
        for (int j = p + 1; j < n; ++j) {
            if (m_matrix[j][p] == 0.0) {
                // A factor of 0 would leave the row as it is (up to the sign of zeros, which
                // no later step looks at): the vectors are mostly sparse.
                m_factor[j][p] = 0.0;
                continue;
            }
            const double f = m_matrix[j][p] / m_matrix[p][p];
            m_factor[j][p] = f;
            m_matrix[j][p] = 0.0;
            for (int i = p + 1; i < count; ++i) {
                m_matrix[j][i] = m_matrix[j][i] - f * m_matrix[p][i];
            }
        }
    }
    return true;
}

bool Elimination::Apply(std::array<double, kVectorSize> b,
                        std::array<double, kVectorSize>& x) const {
    for (int p = 0; p < m_count; ++p) {
        std::swap(b[p], b[m_pivotRow[p]]);
        for (int j = p + 1; j < m_n; ++j) {
            b[j] = b[j] - m_factor[j][p] * b[p];
        }
    }
    for (int j = m_count; j < m_n; ++j) {
        if (std::fabs(b[j]) > 0.01) {
            return false;
        }
    }
    for (int p = m_count - 1; p >= 0; --p) {
        double value = b[p];
        for (int i = p + 1; i < m_count; ++i) {
            value = value - x[i] * m_matrix[p][i];
        }
        x[p] = value / m_matrix[p][p];
    }
    return true;
}
