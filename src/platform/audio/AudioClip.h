#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Asset.h"

namespace plat {

class Resources;

// A sound in a WAV file (PCM 8/16/24/32-bit or 32-bit float), by resource path
// ("AudioClip/pop_in"). The header is read here so every backend knows the clip's length; the
// bytes stay as loaded for the backend that decodes them.
class AudioClip {
public:
    static std::vector<std::string> resourceExtensions() { return {".wav", ""}; }
    static std::shared_ptr<AudioClip> loadResource(Resources& resources, const std::string& path,
                                                   const std::string& file);
    // Null (with an error line) when the bytes are not a WAV file we can play.
    static std::shared_ptr<AudioClip> fromBytes(std::string bytes, const std::string& path);

    const std::string& path() const { return m_path; }
    std::string name() const; // the last part of the path, as the sound's name
    float length() const { return m_length; } // seconds
    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    int bitsPerSample() const { return m_bits; }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_path;
    std::string m_bytes;
    float m_length = 0.0f;
    int m_channels = 0;
    int m_sampleRate = 0;
    int m_bits = 0;
};

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> : SharedResourceCodec<AudioClip> {};

} // namespace plat
