/*
 * Does the arithmetic and text output for signed amounts kept one per resource, in a vector whose
 * length is asked from the application's services on construction and on Assign. Access through
 * Get and Set is bounds-checked, so objects of different lengths can be combined, a missing entry
 * counting as 0. Both text methods skip zero entries and print magnitudes, leaving colour as the
 * only hint of a negative or uncovered amount.
 */
#include "scene/resource_amounts.h"

#include <climits>
#include <cstdlib>

#include "app/format_string.h"
#include "app/middle_services.h"

namespace {

// U+00BD, U+00BC, U+00BE, U+2030, U+2260.
const char* const kGlyphs[] = {"\xC2\xBD", "\xC2\xBC", "\xC2\xBE", "\xE2\x80\xB0", "\xE2\x89\xA0"};
const int kGlyphCount = 5;

// The arguments must come as string, int, string: kRed or "", the number, then the glyph, which
// the second colour code keeps white.
const char* const kColouredPiece = "%s%i^^^FFFFFFFF%s^^";
const char* const kPlainPiece = "%i%s";
const char* const kRed = "^FF0000FF";

// The services must exist before the first object is constructed. A negative count becomes 0, as
// the cast to size_t would otherwise ask for a huge vector.
int ResourceCount() {
    const int count = GetMiddleServices()->GetResourceCount();
    return count > 0 ? count : 0;
}

// The magnitude; the one value whose magnitude an int cannot hold gives the
// largest int.
int Magnitude(int32_t amount) { return amount == INT32_MIN ? INT32_MAX : std::abs(amount); }

} // namespace

const char* GetResourceGlyph(int kind) { return kind >= 0 && kind < kGlyphCount ? kGlyphs[kind] : ""; }

ResourceAmounts::ResourceAmounts() : m_vAmounts(static_cast<size_t>(ResourceCount()), 0) {}

// Values beyond the resource count are ignored, and a null pointer leaves all entries 0.
void ResourceAmounts::Assign(const int32_t* amounts, int count) {
    m_vAmounts.assign(static_cast<size_t>(ResourceCount()), 0);
    for (int i = 0; amounts && i < count && i < GetCount(); ++i)
        m_vAmounts[static_cast<size_t>(i)] = amounts[i];
}

void ResourceAmounts::Clear() {
    for (int32_t& amount : m_vAmounts)
        amount = 0;
}

bool ResourceAmounts::IsEmpty() const {
    for (int32_t amount : m_vAmounts)
        if (amount != 0)
            return false;
    return true;
}

ResourceAmounts ResourceAmounts::GetShortfall(const ResourceAmounts& other) const {
    ResourceAmounts out;
    for (int i = 0; i < GetCount() && i < out.GetCount(); ++i) {
        // Subtracted in 64 bits so that extreme amounts cannot overflow. Holding 3 against 5 gives
        // -2, holding 5 against 3 gives 0.
        const int64_t d = static_cast<int64_t>(Get(i)) - other.Get(i);
        out.m_vAmounts[static_cast<size_t>(i)] = d < 0 ? static_cast<int32_t>(d < INT32_MIN ? INT32_MIN : d) : 0;
    }
    return out;
}

std::string ResourceAmounts::ToText(bool coloured) const {
    std::string text;
    for (int i = 0; i < GetCount(); ++i) {
        const int32_t amount = m_vAmounts[static_cast<size_t>(i)];
        if (amount == 0)
            continue;
        if (coloured)
            text += FormatString(kColouredPiece, amount < 0 ? kRed : "", Magnitude(amount), GetResourceGlyph(i));
        else
            text += FormatString(kPlainPiece, Magnitude(amount), GetResourceGlyph(i));
    }
    return text;
}

std::string ResourceAmounts::ToPriceText(const ResourceAmounts& stock) const {
    std::string text;
    for (int i = 0; i < GetCount(); ++i) {
        const int32_t price = m_vAmounts[static_cast<size_t>(i)];
        if (price == 0)
            continue;
        // Red needs a stock strictly below the price: 4 against 5 is red, 5 against 5 is not.
        text += FormatString(kColouredPiece, stock.Get(i) < price ? kRed : "", Magnitude(price), GetResourceGlyph(i));
    }
    return text;
}

int32_t ResourceAmounts::Get(int kind) const {
    return kind >= 0 && kind < GetCount() ? m_vAmounts[static_cast<size_t>(kind)] : 0;
}

void ResourceAmounts::Set(int kind, int32_t amount) {
    if (kind >= 0 && kind < GetCount())
        m_vAmounts[static_cast<size_t>(kind)] = amount;
}
