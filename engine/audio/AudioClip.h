#pragma once
// AudioClip: a named sound asset with a length. Nothing is decoded or played; sources only keep
// time against the length.
//   auto clip = std::make_shared<Engine::AudioClip>("Explode", 1.5f);   // 1.5 s at 44100 Hz
#include <cstdint>
#include <string>

namespace Engine {

class AudioClip {
public:
    AudioClip(std::string name, float length, int32_t frequency = 44100);
    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int32_t frequency() const { return frequency_; }
    // Sample frames of the whole clip.
    int32_t samples() const;

private:
    std::string name_;
    float length_ = 0.0f;
    int32_t frequency_ = 44100;
};

} // namespace Engine
