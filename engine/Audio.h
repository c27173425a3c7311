#pragma once
// Sound: a mixer of playing voices, an output device on SDL audio that pulls from it (silent when no
// device opens), and the AudioSource component that plays clips.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"

namespace engine {

// Mixes voices into interleaved stereo float frames. Thread-safe: the device pulls from its thread.
class Mixer {
public:
    // Returns a voice id; a looping voice plays until stopped.
    uint64_t Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(uint64_t voice);
    void SetVolume(uint64_t voice, float volume);
    bool IsPlaying(uint64_t voice) const;
    size_t VoiceCount() const;
    // Adds every voice into `frames` stereo frames of out (cleared first), clamped to [-1, 1].
    void Mix(float* out, size_t frames);

private:
    struct Voice {
        uint64_t id;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        size_t cursor = 0;  // in samples
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    uint64_t nextId_ = 1;
};

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output; on failure logs once and stays silent. Returns whether it opened.
    bool Open();
    void Close();
    bool IsOpen() const { return device_ != 0; }
    Mixer& mixer() { return mixer_; }

private:
    static void Callback(void* user, uint8_t* stream, int len);
    uint32_t device_ = 0;
    bool initedSubsystem_ = false;
    Mixer mixer_;
};

class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    void Play();
    void Stop();
    // Plays a clip once over whatever else this source plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;

    // What was asked of this source, for tests and tools.
    int playCount = 0;
    int oneShotCount = 0;
    std::string lastOneShot;

    void Load(const nlohmann::json& values, std::string& error) override;
    void Awake() override;
    void OnDestroy() override { Stop(); }

private:
    float volume_ = 1.0f;
    uint64_t voice_ = 0;
    double startedAt_ = -1;
};

}  // namespace engine
