#pragma once

#include <memory>

// Node of a singly linked list of indices (a vertex order or a rearrangement). Whoever holds
// the first node owns the whole chain; releasing it releases every node after it.
struct IndexNode {
    int m_index = 0;
    std::unique_ptr<IndexNode> m_next;
};

// Appends a node holding `index` behind `*tail` and returns the new tail slot.
inline std::unique_ptr<IndexNode>* AppendIndex(std::unique_ptr<IndexNode>* tail, int index) {
    *tail = std::make_unique<IndexNode>();
    (*tail)->m_index = index;
    return &(*tail)->m_next;
}
