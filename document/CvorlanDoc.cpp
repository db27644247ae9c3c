#include "document/CvorlanDoc.h"

#include <algorithm>

#include "document/ResultText.h"

CvorlanDoc::CvorlanDoc() : m_quiver(std::make_unique<Quiver>()) {
    MarkSaved();
}

void CvorlanDoc::SetDimension(int vertex, int value) {
    if (value < 0 || vertex < 0 || vertex >= kVectorSize) {
        return;
    }
    m_dim[vertex] = value;
    RebuildDimText();
}

void CvorlanDoc::RebuildDimText() {
    std::string text = "(";
    for (int i = 0; i < VertexCount(); ++i) {
        if (i > 0) {
            text += ",";
        }
        text += std::to_string(m_dim[i]);
    }
    m_dimText = text + ")";
}

void CvorlanDoc::EnterEditMode() {
    m_lineCount = 0;
    m_calcCount = 0;
    for (int i = 1; i < VertexCount(); ++i) {
        m_dim[i] = 0;
    }
    SetDimension(0, 0);
}

void CvorlanDoc::AppendLine(const std::string& text) {
    m_log[m_lineCount % kLogCapacity] = text;
    ++m_lineCount;
}

std::string CvorlanDoc::LogText() const {
    std::string text;
    for (std::int64_t k = std::max<std::int64_t>(0, m_lineCount - kLogCapacity); k < m_lineCount;
         ++k) {
        text += LogLine(k);
        text += '\n';
    }
    return text;
}

bool CvorlanDoc::LogIsFull() const {
    return m_calcCount >= kMostLogCount || m_lineCount > kMostLogCount - kMaxLinesPerResult;
}

bool CvorlanDoc::BeginCalculation() {
    if (VertexCount() == 0 || LogIsFull()) {
        return false;
    }
    m_selected = -1;
    ++m_calcCount;
    return true;
}
