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

void CvorlanDoc::AppendLine(std::string text) {
    PushLogLine(std::move(text), {});
}

void CvorlanDoc::AppendResult(std::vector<std::string> lines, std::string whole) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PushLogLine(std::move(lines[i]), i == 0 ? std::move(whole) : std::string());
    }
}

void CvorlanDoc::PushLogLine(std::string line, std::string whole) {
    const std::size_t slot = static_cast<std::size_t>(m_lineCount % kLogCapacity);
    m_log[slot] = std::move(line);
    m_wholeResults[slot] = std::move(whole);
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

std::int64_t CvorlanDoc::ResultEnd(std::int64_t k) const {
    for (++k; k < m_lineCount && !OpensResult(LogLine(k)); ++k) {
    }
    return k;
}

std::string CvorlanDoc::CutResultWhole(std::int64_t first, std::int64_t end,
                                       std::string& joined) const {
    joined.clear();
    for (std::int64_t k = first; k < end; ++k) {
        joined += LogLine(k);
    }
    // The lines are the whole text broken up, and cut with a mark when it did not fit; a whole
    // text that does not go on from them belongs to lines since replaced.
    const std::string_view mark = kCutMark;
    const std::string& whole = m_wholeResults[first % kLogCapacity];
    if (!joined.ends_with(mark) ||
        !std::string_view(whole).starts_with(
            std::string_view(joined).substr(0, joined.size() - mark.size()))) {
        return {};
    }
    return whole;
}

std::string CvorlanDoc::ResultsText() const {
    std::string text;
    std::int64_t k = std::max<std::int64_t>(0, m_lineCount - kLogCapacity);
    while (k < m_lineCount && !OpensResult(LogLine(k))) {
        ++k;  // the rest of a result whose first line was overwritten
    }
    std::string joined;
    while (k < m_lineCount) {
        const std::int64_t end = ResultEnd(k);
        const std::string whole = CutResultWhole(k, end, joined);
        text += whole.empty() ? joined : whole;
        text += '\n';
        k = end;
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
