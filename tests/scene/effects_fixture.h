#pragma once

// Doubles for the scenery, effect and map tests: application services whose
// generator can be given the values it answers next and whose player
// document is a table of values by path, installed for the test's length;
// weather particles installed likewise; and textures of one colour or a
// soft round blob, for pictures that show something.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/middle_services.h"
#include "engine/image_data.h"
#include "engine/texture.h"
#include "scene/particle_system.h"
#include "scene/weather_particles.h"

namespace effects_test {

class cEffectServices : public cMiddleServices {
public:
    cEffectServices() { SetMiddleServices(this); }
    ~cEffectServices() override { SetMiddleServices(nullptr); }

    // The next values given, in order; then the generator's own.
    int32_t Random(int32_t lo, int32_t hi) override {
        m_vAsked.push_back({lo, hi});
        if (m_Next.empty())
            return cMiddleServices::Random(lo, hi);
        const int32_t value = m_Next.front();
        m_Next.pop_front();
        return value;
    }
    qim::vec2 GetCursorPosition() override { return m_Cursor; }
    // A fraction f of the 15-bit draws that decor and flyers use.
    void NextFraction(float f) { m_Next.push_back(static_cast<int32_t>(f * 32768.0f)); }

    sProfileReading ReadProfileValue(const std::vector<std::string>& keys) override {
        std::string path;
        for (const std::string& key : keys)
            path += "/" + key;
        auto it = m_Profile.find(path);
        return it == m_Profile.end() ? sProfileReading() : it->second;
    }
    // "/levels/600/stars" and so on.
    void SetNumber(const std::string& path, double value) {
        sProfileReading& r = m_Profile[path];
        r.m_bPresent = true;
        r.m_dNumber = value;
    }
    void SetText(const std::string& path, const std::string& text) {
        sProfileReading& r = m_Profile[path];
        r.m_bPresent = true;
        r.m_sText = text;
    }
    void SetPresent(const std::string& path) { m_Profile[path].m_bPresent = true; }

    qim::vec2 m_Cursor = {0.0f, 0.0f};
    std::deque<int32_t> m_Next;
    std::vector<std::pair<int32_t, int32_t>> m_vAsked;
    std::map<std::string, sProfileReading> m_Profile;
};

class cInstalledWeather : public cWeatherParticles {
public:
    cInstalledWeather() { SetWeatherParticles(this); }
    ~cInstalledWeather() { SetWeatherParticles(nullptr); }
};

// w x h of one ARGB colour, registered under the name.
inline qim::cTexturePtr SolidTexture(const std::string& name, int w, int h, uint32_t argb) {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, w, h, 1);
    uint8_t* p = image.GetLevelData(0);
    for (int i = 0; i < w * h; ++i, p += 4) {
        p[0] = static_cast<uint8_t>(argb);       // blue
        p[1] = static_cast<uint8_t>(argb >> 8);  // green
        p[2] = static_cast<uint8_t>(argb >> 16); // red
        p[3] = static_cast<uint8_t>(argb >> 24);
    }
    return qim::CreateTextureFromImage(name, &image);
}

// White, opaque in the middle and fading to the edge of a circle.
inline qim::cTexturePtr BlobTexture(const std::string& name, int size) {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, size, size, 1);
    uint8_t* p = image.GetLevelData(0);
    const int r2 = size * size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x, p += 4) {
            const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
            const int d2 = dx * dx + dy * dy;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(d2 >= r2 ? 0 : 255 - 255 * d2 / r2);
        }
    return qim::CreateTextureFromImage(name, &image);
}

} // namespace effects_test

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/font.h"
#include "engine/path.h"
#include "tests/support/png_io.h"

namespace effects_test {

// The OS path of a file below {StaticPath}.
inline std::string StaticFile(const std::string& relative) {
    std::string path = qim::GetPathMacro(qim::PathMacro::StaticPath) + "/" + relative;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// A w x h PNG of one colour below {StaticPath}.
inline void WriteStaticPng(const std::string& relative, int w, int h, uint32_t argb) {
    const std::string path = StaticFile(relative);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    qim_test::cImage image;
    image.m_iWidth = w;
    image.m_iHeight = h;
    image.m_vPixels.assign(static_cast<size_t>(w) * h, argb);
    ASSERT_TRUE(qim_test::WritePng(path, image)) << path;
}

// Lower-case letters, digits, the blank and a few marks, each 8 by 14 on a
// white texture, 10 units apart; lines 20 apart.
inline std::shared_ptr<qim::cFont> SyntheticFont(const std::string& name) {
    SolidTexture(name + "_texture", 64, 64, 0xFFFFFFFFu);
    std::shared_ptr<qim::cFont> font = qim::GetOrCreateFont(name);
    font->Init(name, "synthetic", 20);
    font->SetTexture(name + "_texture", 64, 64);
    const std::string characters = "abcdefghijklmnopqrstuvwxyz0123456789 .,:!?";
    for (char c : characters)
        font->AddGlyph(std::string(1, c), 0, 0, c == ' ' ? 0 : 8, c == ' ' ? 0 : 14, 1, 14, 10, 0);
    return font;
}

} // namespace effects_test
