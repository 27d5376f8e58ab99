/*
 * Each member is one bit of a 32-bit word, at the bit position of the member's numeric value, so
 * the set holds members whose values run from 0 to 31. Two sets are equal when their words are
 * equal.
 */
#pragma once
// A set of the members of one enumeration, as the grid's option sets are written and read.
#include <cstdint>
#include <initializer_list>

template <typename E> class TOptionSet {
public:
    constexpr TOptionSet() = default;
    constexpr TOptionSet(std::initializer_list<E> members) {
        for (E member : members)
            m_bits |= bit(member);
    }

    constexpr bool Contains(E member) const { return (m_bits & bit(member)) != 0; }
    constexpr void Include(E member) { m_bits |= bit(member); }
    // Excluding an absent member leaves the set unchanged.
    constexpr void Exclude(E member) { m_bits &= ~bit(member); }
    // The operators return changed copies and leave the set itself alone: {a} + b is {a, b}, and
    // {a} stays as it was.
    constexpr TOptionSet operator+(E member) const {
        TOptionSet result = *this;
        result.Include(member);
        return result;
    }
    constexpr TOptionSet operator-(E member) const {
        TOptionSet result = *this;
        result.Exclude(member);
        return result;
    }
    constexpr bool operator==(const TOptionSet&) const = default;

private:
    static constexpr uint32_t bit(E member) { return uint32_t{1} << static_cast<unsigned>(member); }

    uint32_t m_bits = 0;
};
