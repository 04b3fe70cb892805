#pragma once

// The type id of an object class and its kind test, written once: the class
// answers its own id, and is a kind of it and of whatever its base is.
// Classes that answer for more or fewer ids than that keep their own pair.

template <int kType, class tBase>
class tTyped : public tBase {
public:
    using tBase::tBase;

    int GetType() const override { return kType; }
    bool IsKindOf(int type) const override { return type == kType || tBase::IsKindOf(type); }
};
