#pragma once

namespace sonwick {

// Whether the control rules wait while many controls change at once (the
// defaults restored, a record shown): each change must not apply them.
// Suspensions nest; the rules run again when the last guard ends.
class RulesSuspension
{
public:
    class [[nodiscard]] Guard
    {
    public:
        explicit Guard(RulesSuspension &owner) : m_owner(owner) { ++m_owner.m_depth; }
        ~Guard() { --m_owner.m_depth; }
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;

    private:
        RulesSuspension &m_owner;
    };

    Guard suspend() { return Guard(*this); }
    bool active() const { return m_depth > 0; }

private:
    int m_depth = 0;
};

} // namespace sonwick
