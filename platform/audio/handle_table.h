#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio.h"

// Objects of one kind behind handles: the kind in the top 3 bits, a
// generation in the next 13, the slot plus one in the low 16. Removing an
// object moves its slot to the next generation, so that an old handle finds
// nothing.
namespace plat {
namespace audio_detail {

template <class T>
class cHandleTable {
public:
    explicit cHandleTable(uint32_t kind) : m_uKind(kind) {}

    static uint32_t KindOf(AudioHandle handle) { return handle >> 29; }

    // 0 when every slot is taken.
    AudioHandle Add(std::unique_ptr<T> item) {
        uint32_t slot = 0;
        if (!m_Free.empty()) {
            slot = m_Free.back();
            m_Free.pop_back();
        } else {
            if (m_Entries.size() >= kMaxSlots)
                return 0;
            slot = static_cast<uint32_t>(m_Entries.size());
            m_Entries.emplace_back();
        }
        m_Entries[slot].m_pItem = std::move(item);
        return Compose(slot);
    }

    T* Find(AudioHandle handle) const {
        const uint32_t index = handle & 0xFFFFu;
        if (KindOf(handle) != m_uKind || index == 0 || index > m_Entries.size())
            return nullptr;
        const sEntry& entry = m_Entries[index - 1];
        if (!entry.m_pItem || ((handle >> 16) & kGenerationMask) != entry.m_uGeneration)
            return nullptr;
        return entry.m_pItem.get();
    }

    bool Remove(AudioHandle handle) {
        if (!Find(handle))
            return false;
        const uint32_t slot = (handle & 0xFFFFu) - 1;
        sEntry& entry = m_Entries[slot];
        entry.m_pItem.reset();
        entry.m_uGeneration = entry.m_uGeneration == kGenerationMask ? 1u : entry.m_uGeneration + 1u;
        m_Free.push_back(slot);
        return true;
    }

    // f(handle, item) for every live object, in slot order.
    template <class F>
    void ForEach(F f) {
        for (uint32_t slot = 0; slot < m_Entries.size(); ++slot)
            if (m_Entries[slot].m_pItem)
                f(Compose(slot), *m_Entries[slot].m_pItem);
    }

    void Clear() {
        std::vector<AudioHandle> handles;
        ForEach([&](AudioHandle h, T&) { handles.push_back(h); });
        for (AudioHandle h : handles)
            Remove(h);
    }

private:
    static constexpr uint32_t kGenerationMask = 0x1FFFu;
    static constexpr size_t kMaxSlots = 0xFFFFu;

    struct sEntry {
        uint32_t m_uGeneration = 1;
        std::unique_ptr<T> m_pItem;
    };

    AudioHandle Compose(uint32_t slot) const {
        return (m_uKind << 29) | (m_Entries[slot].m_uGeneration << 16) | (slot + 1);
    }

    uint32_t m_uKind;
    std::vector<sEntry> m_Entries;
    std::vector<uint32_t> m_Free;
};

} // namespace audio_detail
} // namespace plat
