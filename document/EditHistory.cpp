#include "document/EditHistory.h"

#include <utility>

void EditHistory::Record(std::string before) {
    if (m_undo.size() == kDepth) {
        m_undo.erase(m_undo.begin());
    }
    m_undo.push_back(std::move(before));
    m_redo.clear();
}

bool EditHistory::Undo(const std::string& current, std::string& target) {
    if (m_undo.empty()) {
        return false;
    }
    target = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back(current);
    return true;
}

bool EditHistory::Redo(const std::string& current, std::string& target) {
    if (m_redo.empty()) {
        return false;
    }
    target = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back(current);
    return true;
}

void EditHistory::Clear() {
    m_undo.clear();
    m_redo.clear();
}
