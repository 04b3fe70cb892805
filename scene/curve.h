#pragma once

// Keyed 2-D curves: keys (a time and a value) in time order, evaluated
// linearly (curve) or by a uniform Catmull-Rom spline that is open
// (extrapolated or clamped) or a closed loop (curve_CatmullRomSpline). Units
// keep their walking path in a linear curve (time = distance walked); the
// level map lays its dotted paths along a spline.
//
// Keys may share a time (a path whose first two points coincide): at that
// time the curve gives the value of the first of them, and nothing divides
// by a zero-length segment.

#include <cstdint>
#include <vector>

#include "engine/math2d.h"

namespace curve_math {

inline qim::vec2 Add(const qim::vec2& a, const qim::vec2& b) { return qim::vec2{a.x + b.x, a.y + b.y}; }
inline qim::vec2 Sub(const qim::vec2& a, const qim::vec2& b) { return qim::vec2{a.x - b.x, a.y - b.y}; }
inline qim::vec2 Mul(const qim::vec2& a, float f) { return qim::vec2{a.x * f, a.y * f}; }
inline qim::vec2 Zero(const qim::vec2*) { return qim::vec2{0.0f, 0.0f}; }

} // namespace curve_math

template <class T>
class curve {
public:
    static constexpr int32_t kNoHint = -1;

    curve() : m_iHint(kNoHint), m_iBisections(0) {}
    virtual ~curve() {}

    // The index of the new key: before the keys of a later time, and before
    // (or onto the index of) a key of the same time.
    virtual int AddKey(float time, const T& value) {
        const int i = FindKey(time);
        m_vTimes.insert(m_vTimes.begin() + i, time);
        m_vValues.insert(m_vValues.begin() + i, value);
        return i;
    }
    virtual void RemoveKey(int index) {
        if (index < 0 || index >= KeyCount())
            return;
        m_vTimes.erase(m_vTimes.begin() + index);
        m_vValues.erase(m_vValues.begin() + index);
    }
    virtual void Clear() {
        m_vTimes.clear();
        m_vValues.clear();
        m_iHint = kNoHint;
    }
    // Linear; before the first key its value, past the last key its value.
    virtual T Evaluate(float t) const {
        using namespace curve_math;
        const int n = KeyCount();
        if (n == 0)
            return Zero(static_cast<const T*>(nullptr));
        const int i = FindKey(t);
        if (i == n)
            return m_vValues[n - 1];
        if (t == m_vTimes[i])
            return m_vValues[FirstKeyAt(i)];
        if (i == 0)
            return m_vValues[0];
        const float f = (t - m_vTimes[i - 1]) / (m_vTimes[i] - m_vTimes[i - 1]);
        return Add(Mul(m_vValues[i - 1], 1.0f - f), Mul(m_vValues[i], f));
    }
    // The difference of the values around t, not divided by the time step.
    virtual T GetTangent(float t) const {
        using namespace curve_math;
        const int n = KeyCount();
        if (n < 2)
            return Zero(static_cast<const T*>(nullptr));
        int c = FindKey(t);
        if (c == 0)
            c = 1;
        if (c == n)
            c = n - 1;
        return Sub(m_vValues[c], m_vValues[c - 1]);
    }
    virtual T GetSecondDerivative(float) const { return curve_math::Zero(static_cast<const T*>(nullptr)); }
    // True for an empty curve.
    virtual bool IsPastEnd(float t) const { return m_vTimes.empty() || t >= m_vTimes.back(); }

    int KeyCount() const { return static_cast<int>(m_vTimes.size()); }
    float GetKeyTime(int index) const { return m_vTimes[index]; }
    const T& GetKeyValue(int index) const { return m_vValues[index]; }
    // The bisections run so far, for tests of the search hint.
    int GetBisectionCount() const { return m_iBisections; }

protected:
    // The index of the first key whose time is at least t (the key count
    // when every time is below t). The neighbourhood of the last result is
    // tried first, so walking forward along a curve costs no search.
    int FindKey(float t) const {
        const int n = KeyCount();
        const int h = m_iHint;
        if (h != kNoHint && h <= n) {
            if (h == 0 && n > 0 && t <= m_vTimes[0])
                return 0;
            if (h == n && n > 0 && t > m_vTimes[n - 1])
                return n;
            if (h > 0 && h < n) {
                if (m_vTimes[h - 1] < t && t <= m_vTimes[h])
                    return h;
                if (t > m_vTimes[h] && (h + 1 == n || t <= m_vTimes[h + 1])) {
                    m_iHint = h + 1;
                    return h + 1;
                }
            }
        }
        if (n == 0)
            return 0;
        ++m_iBisections;
        int lo = 0, flag = 0, count = n;
        for (;;) {
            const int half = count / 2;
            const int mid = lo + half;
            if (t == m_vTimes[mid])
                return mid;
            count -= half;
            if (t > m_vTimes[mid]) {
                lo = mid;
                flag = 1;
            } else {
                flag = 0;
            }
            if (half == 0)
                break;
        }
        m_iHint = lo + flag;
        return lo + flag;
    }
    // The first of the keys that share key i's time.
    int FirstKeyAt(int i) const {
        while (i > 0 && m_vTimes[i - 1] == m_vTimes[i])
            --i;
        return i;
    }

    std::vector<float> m_vTimes;
    std::vector<T> m_vValues;
    mutable int32_t m_iHint;
    mutable int32_t m_iBisections;
};

template <class T>
class curve_Spline : public curve<T> {};

enum CurveBoundaryMode : int32_t {
    CURVE_EXTRAPOLATE = 0,
    CURVE_CLAMP = 1,
    CURVE_CLOSED_LOOP = 2,
};

template <class T>
class curve_CatmullRomSpline : public curve_Spline<T> {
public:
    curve_CatmullRomSpline() : m_iBoundaryMode(CURVE_EXTRAPOLATE), m_fPeriod(0.0f) {}

    T Evaluate(float t) const override {
        using namespace curve_math;
        const int n = this->KeyCount();
        if (n == 0)
            return Zero(static_cast<const T*>(nullptr));
        if (n == 1)
            return this->m_vValues[0];
        int i = 0;
        float f = 0.0f;
        const bool segment = FindSegment(t, i, f);
        // On a key its own value, the first of keys that share the time.
        if (i < n && t == this->m_vTimes[i])
            return this->m_vValues[this->FirstKeyAt(i)];
        if (!segment)
            return ValueAt(i);
        float w[4];
        w[0] = ((2.0f - f) * f - 1.0f) * f / 2.0f;
        w[1] = ((3.0f * f - 5.0f) * f * f + 2.0f) / 2.0f;
        w[2] = ((4.0f - 3.0f * f) * f + 1.0f) * f / 2.0f;
        w[3] = (f - 1.0f) * f * f / 2.0f;
        return Weighted(i, w);
    }
    T GetTangent(float t) const override {
        int i = 0;
        float f = 0.0f;
        if (!FindSegment(t, i, f))
            return curve_math::Zero(static_cast<const T*>(nullptr));
        const float w[4] = {(2.0f - 1.5f * f) * f - 0.5f, (4.5f * f - 5.0f) * f, (4.0f - 4.5f * f) * f + 0.5f,
                            1.5f * f * f - f};
        return curve_math::Mul(Weighted(i, w), 1.0f / SegmentLength(i));
    }
    T GetSecondDerivative(float t) const override {
        int i = 0;
        float f = 0.0f;
        if (!FindSegment(t, i, f))
            return curve_math::Zero(static_cast<const T*>(nullptr));
        const float w[4] = {2.0f - 3.0f * f, 9.0f * f - 5.0f, 4.0f - 9.0f * f, 3.0f * f - 1.0f};
        const float d = SegmentLength(i);
        return curve_math::Mul(Weighted(i, w), 1.0f / (d * d));
    }
    bool IsPastEnd(float t) const override {
        if (m_iBoundaryMode == CURVE_CLOSED_LOOP)
            return false;
        return curve<T>::IsPastEnd(t);
    }

    virtual void SetBoundaryMode(int mode) { m_iBoundaryMode = mode; }
    virtual int GetBoundaryMode() const { return m_iBoundaryMode; }
    virtual void SetPeriod(float period) { m_fPeriod = period; }
    // 0 unless the curve is a closed loop.
    virtual float GetPeriod() const { return m_iBoundaryMode == CURVE_CLOSED_LOOP ? m_fPeriod : 0.0f; }

    // Key time and value for any index: inside the keys as they are,
    // outside extrapolated along the end segments or wrapped around the loop.
    float TimeAt(int k) const {
        const std::vector<float>& times = this->m_vTimes;
        const int n = this->KeyCount();
        const int last = n - 1;
        if (k >= 0 && k <= last)
            return times[k];
        if (m_iBoundaryMode == CURVE_CLOSED_LOOP) {
            // One lap lasts the last key's time plus the period.
            const float d = times[last] + m_fPeriod;
            const int laps = k < 0 ? (-k + n - 1) / n : k / n;
            return k < 0 ? times[k + laps * n] - d * static_cast<float>(laps)
                         : times[k - laps * n] + d * static_cast<float>(laps);
        }
        if (k < 0)
            return n < 2 ? times[0] : times[0] + (times[1] - times[0]) * static_cast<float>(k);
        return n < 2 ? times[last] : times[last] + (times[last] - times[last - 1]) * static_cast<float>(k - last);
    }
    T ValueAt(int k) const {
        using namespace curve_math;
        const std::vector<T>& values = this->m_vValues;
        const int n = this->KeyCount();
        const int last = n - 1;
        if (k >= 0 && k <= last)
            return values[k];
        if (m_iBoundaryMode == CURVE_CLOSED_LOOP)
            return values[Wrap(k)];
        if (n < 2)
            return values[k < 0 ? 0 : last];
        if (k < 0)
            return Add(values[0], Mul(Sub(values[1], values[0]), static_cast<float>(k)));
        return Add(values[last], Mul(Sub(values[last], values[last - 1]), static_cast<float>(k - last)));
    }

private:
    int Wrap(int k) const {
        const int n = this->KeyCount();
        return ((k % n) + n) % n;
    }
    float SegmentLength(int i) const { return TimeAt(i) - TimeAt(i - 1); }

    // The segment that holds t (clamped first in clamp mode): the index i of
    // its end key and t's fraction f in it, 1 at that key's own time, so that
    // the derivatives at a key are those of the segment it ends. False where
    // no segment applies: fewer than two keys, or keys that share a time.
    bool FindSegment(float& t, int& i, float& f) const {
        const int n = this->KeyCount();
        if (n < 2)
            return false;
        if (m_iBoundaryMode == CURVE_CLAMP) {
            if (t < this->m_vTimes[0])
                t = this->m_vTimes[0];
            if (t > this->m_vTimes[n - 1])
                t = this->m_vTimes[n - 1];
        }
        i = this->FindKey(t);
        const float t0 = TimeAt(i - 1);
        const float t1 = TimeAt(i);
        if (!(t1 > t0))
            return false;
        f = (t - t0) / (t1 - t0);
        return true;
    }
    T Weighted(int i, const float w[4]) const {
        using namespace curve_math;
        return Add(Add(Mul(ValueAt(i - 2), w[0]), Mul(ValueAt(i - 1), w[1])),
                   Add(Mul(ValueAt(i), w[2]), Mul(ValueAt(i + 1), w[3])));
    }

    int32_t m_iBoundaryMode;
    float m_fPeriod;
};
