#pragma once

// Holds a guard flag in one state for the length of a scope and puts it into the other state
// when the scope ends, on every way out, an exception from the framework included. The
// editors keep a text box and the scroll bar that mirrors it from echoing each other with
// such flags; one left in the wrong state would make the pair deaf to the user.
class FlagScope {
public:
    enum class During { set, cleared };

    // `set`: true for the scope, false after it; `cleared`: false for the scope, true after.
    FlagScope(bool& flag, During during) noexcept
        : flag(flag)
        , after(during == During::cleared) {
        flag = !after;
    }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    ~FlagScope() { flag = after; }

private:
    bool& flag;
    bool after;
};
