/*
 * Gives int-indexed and position-based access to a vector, a doubly linked list and an
 * insertion-ordered hash map. CArray checks indexes on top of a vector, CList owns its nodes and
 * hands out their addresses as positions, and CMap keeps its entries in a vector with a hash index
 * from key to slot. A walk fetches a start position and passes it to GetNext or GetNextAssoc,
 * which moves it on and sets it to null after the last element.
 */
#pragma once

// The small collections of the GUI code: CArray and its named forms, CList, and the string maps.
// Maps iterate in insertion order (a value replaced in place keeps its place), so that what is
// written from them is deterministic and keeps the order it was read in.

#include "platform/afx/CString.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

/** An iteration position of the collections; null at the end. */
struct POSITION__;
using POSITION = POSITION__*;

template <typename T, typename ARG = const T&>
class CArray {
public:
    int GetSize() const { return static_cast<int>(m_v.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_v.empty(); }
    void SetSize(int size) { m_v.resize(static_cast<size_t>(std::max(size, 0))); }
    void RemoveAll() { m_v.clear(); }
    /** Out-of-range indexes throw std::out_of_range rather than touching memory. */
    T& GetAt(int i) { return m_v.at(static_cast<size_t>(i)); }
    // A negative index becomes a huge size_t in the cast, so at() refuses it like one past the
    // end.
    const T& GetAt(int i) const { return m_v.at(static_cast<size_t>(i)); }
    T& ElementAt(int i) { return GetAt(i); }
    T& operator[](int i) { return GetAt(i); }
    const T& operator[](int i) const { return GetAt(i); }
    void SetAt(int i, ARG v) { GetAt(i) = v; }
    /** Grows the array when needed. */
    void SetAtGrow(int i, ARG v)
    {
        // With 2 elements and i = 5 the array grows to 6, and slots 2 to 4 hold default values. A
        // negative i skips the growth and throws in GetAt.
        if (i >= GetSize())
            SetSize(i + 1);
        GetAt(i) = v;
    }
    int Add(ARG v) { m_v.push_back(v); return GetSize() - 1; }
    void InsertAt(int i, ARG v, int count = 1)
    {
        if (i > GetSize())
            SetSize(i);
        m_v.insert(m_v.begin() + i, static_cast<size_t>(count), v);
    }
    void RemoveAt(int i, int count = 1)
    {
        if (i < 0 || count < 0 || i + count > GetSize())
            throw std::out_of_range("CArray::RemoveAt");
        m_v.erase(m_v.begin() + i, m_v.begin() + i + count);
    }
    int Append(const CArray& other) { const int at = GetSize(); m_v.insert(m_v.end(), other.m_v.begin(), other.m_v.end()); return at; }
    void Copy(const CArray& other) { m_v = other.m_v; }
    T* GetData() { return m_v.data(); }
    const T* GetData() const { return m_v.data(); }

    auto begin() { return m_v.begin(); }
    auto end() { return m_v.end(); }
    auto begin() const { return m_v.begin(); }
    auto end() const { return m_v.end(); }

private:
    std::vector<T> m_v;
};

using CStringArray = CArray<CString, const WCHAR*>;
using CUIntArray = CArray<UINT, UINT>;
using CDWordArray = CArray<DWORD, DWORD>;
using CWordArray = CArray<WORD, WORD>;
using CByteArray = CArray<BYTE, BYTE>;
using CPtrArray = CArray<void*, void*>;

/** A list with positions; positions stay valid until their element is removed. */
template <typename T, typename ARG = const T&>
class CList {
public:
    ~CList() { RemoveAll(); }
    CList() = default;
    CList(const CList& o) { for (const auto* n = o.m_head; n; n = n->next) AddTail(n->value); }
    // Without the self-assignment test RemoveAll would destroy the values about to be copied. The
    // copies get new nodes, so positions taken from the source do not refer to them.
    CList& operator=(const CList& o) { if (this != &o) { RemoveAll(); for (const auto* n = o.m_head; n; n = n->next) AddTail(n->value); } return *this; }

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    POSITION AddHead(ARG v) { Node* n = new Node{v, nullptr, m_head}; if (m_head) m_head->prev = n; else m_tail = n; m_head = n; ++m_count; return Pos(n); }
    POSITION AddTail(ARG v) { Node* n = new Node{v, m_tail, nullptr}; if (m_tail) m_tail->next = n; else m_head = n; m_tail = n; ++m_count; return Pos(n); }
    T& GetHead() { return Need(m_head)->value; }
    T& GetTail() { return Need(m_tail)->value; }
    T RemoveHead() { Node* n = Need(m_head); T v = n->value; Unlink(n); return v; }
    T RemoveTail() { Node* n = Need(m_tail); T v = n->value; Unlink(n); return v; }
    POSITION GetHeadPosition() const { return Pos(m_head); }
    POSITION GetTailPosition() const { return Pos(m_tail); }
    // p is moved on before the element is returned, so a loop can run while p is non-null, and the
    // returned element may be removed through its earlier position without disturbing p. A null p
    // throws.
    T& GetNext(POSITION& p) { Node* n = Need(Of(p)); p = Pos(n->next); return n->value; }
    const T& GetNext(POSITION& p) const { const Node* n = Need(Of(p)); p = Pos(n->next); return n->value; }
    T& GetPrev(POSITION& p) { Node* n = Need(Of(p)); p = Pos(n->prev); return n->value; }
    T& GetAt(POSITION p) { return Need(Of(p))->value; }
    void SetAt(POSITION p, ARG v) { Need(Of(p))->value = v; }
    void RemoveAt(POSITION p) { Unlink(Need(Of(p))); }
    // The search begins behind `after`, so passing the last hit continues to the next one; null
    // starts at the head.
    POSITION Find(ARG v, POSITION after = nullptr) const
    {
        for (Node* n = after ? Of(after)->next : m_head; n; n = n->next)
            if (n->value == v) return Pos(n);
        return nullptr;
    }
    void RemoveAll() { while (m_head) Unlink(m_head); }

private:
    struct Node { T value; Node* prev; Node* next; };
    static POSITION Pos(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* Of(POSITION p) { return reinterpret_cast<Node*>(p); }
    static Node* Need(Node* n) { if (!n) throw std::out_of_range("CList: no element"); return n; }
    // Each conditional picks the neighbour's link, or the list's own end where there is no
    // neighbour. For a single node both neighbours are null, so m_head and m_tail both become
    // null.
    void Unlink(Node* n)
    {
        (n->prev ? n->prev->next : m_head) = n->next;
        (n->next ? n->next->prev : m_tail) = n->prev;
        delete n;
        --m_count;
    }
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};

using CStringList = CList<CString, const WCHAR*>;

namespace wq::afx::detail {
/** The index of a map: string keys are looked up by the text given, without a copy of it. */
template <typename KEY>
struct MapIndex {
    using Type = std::unordered_map<KEY, size_t>;
    template <typename ARG>
    static KEY Probe(const ARG& key) { return KEY(key); }
};
// The is_transparent marks in both hash and equality let find() accept a string view, so a lookup
// builds no CString.
struct StringKeyHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const noexcept { return std::hash<std::u16string_view>()(s); }
    size_t operator()(const CString& s) const noexcept { return (*this)(std::u16string_view(s.str())); }
};
struct StringKeyEqual {
    using is_transparent = void;
    bool operator()(const CString& a, const CString& b) const noexcept { return a.str() == b.str(); }
    bool operator()(const CString& a, std::u16string_view b) const noexcept { return a.str() == b; }
    bool operator()(std::u16string_view a, const CString& b) const noexcept { return a == b.str(); }
};
template <>
struct MapIndex<CString> {
    using Type = std::unordered_map<CString, size_t, StringKeyHash, StringKeyEqual>;
    // A null key is looked up as the empty string; a string view cannot be built from null.
    static std::u16string_view Probe(const WCHAR* key) { return key != nullptr ? key : u""; }
    static std::u16string_view Probe(const CString& key) { return key.str(); }
};
} // namespace wq::afx::detail

/** A map in insertion order. Positions are indexes into the order (plus one); removing an entry
 *  while iterating is not supported. */
template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
class CMap {
    using Index = wq::afx::detail::MapIndex<KEY>;

public:
    int GetCount() const { return static_cast<int>(m_order.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_order.empty(); }
    bool Lookup(ARG_KEY key, VALUE& value) const
    {
        const auto it = m_index.find(Index::Probe(key));
        if (it == m_index.end())
            return false;
        value = m_order[it->second].second;
        return true;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
    // A missing key is added with a default value, so reading through this operator can grow the
    // map. The reference points into a vector and is lost when a later insertion reallocates it.
    VALUE& operator[](ARG_KEY key)
    {
        const auto it = m_index.find(Index::Probe(key));
        if (it != m_index.end())
            return m_order[it->second].second;
        KEY k(key);
        // The size before the append is the slot the new entry will take. The index copies k first
        // because the next line moves from it.
        m_index.emplace(k, m_order.size());
        m_order.emplace_back(std::move(k), VALUE());
        return m_order.back().second;
    }
    bool RemoveKey(ARG_KEY key)
    {
        const auto it = m_index.find(Index::Probe(key));
        if (it == m_index.end())
            return false;
        const size_t at = it->second;
        m_index.erase(it);
        m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(at));
        // Entries behind the gap moved down one slot: after removing B from A=0, B=1, C=2, the
        // index of C must become 1. This visits the whole index, so a removal takes time
        // proportional to the map's size.
        for (auto& [k, i] : m_index)
            if (i > at) --i;
        return true;
    }
    void RemoveAll() { m_order.clear(); m_index.clear(); }
    // Slot 0 is handed out as 1, because 0 would be the null position that means the end.
    POSITION GetStartPosition() const { return m_order.empty() ? nullptr : reinterpret_cast<POSITION>(uintptr_t{1}); }
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const
    {
        // A null position wraps round to the largest size_t, which at() below refuses with
        // std::out_of_range.
        const size_t i = reinterpret_cast<uintptr_t>(pos) - 1;
        const auto& e = m_order.at(i);
        key = e.first;
        value = e.second;
        // With three entries the positions run 1, 2, 3, null: at i = 1 the next slot is 2, stored
        // as 3.
        pos = i + 1 < m_order.size() ? reinterpret_cast<POSITION>(uintptr_t{i + 2}) : nullptr;
    }

private:
    // Both members must change together: m_index maps each key to the slot in m_order that holds
    // it.
    std::vector<std::pair<KEY, VALUE>> m_order;
    typename Index::Type m_index;
};

using CMapStringToString = CMap<CString, const WCHAR*, CString, const WCHAR*>;
using CMapStringToPtr = CMap<CString, const WCHAR*, void*, void*>;
using CMapStringToOb = CMap<CString, const WCHAR*, void*, void*>;
using CMapWordToPtr = CMap<WORD, WORD, void*, void*>;
using CMapPtrToPtr = CMap<void*, void*, void*, void*>;
