#pragma once
// A line of the grid as its events name it.
class TdxTreeListNode {
public:
    explicit TdxTreeListNode(int index) : m_index(index) {}
    // The line's place among the grid's lines (its record's index in the dataset).
    int Index() const { return m_index; }

private:
    int m_index;
};
