#pragma once
// Sound: an output that plays clips as voices (SDL_mixer on a device, or a silent output that only
// records what it was asked), the device that picks one, and the AudioSource component.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"

namespace engine {

// One thing asked of the output, kept for tests and tools.
struct AudioRequest {
    enum class Kind { Play, Stop, Volume };
    Kind kind = Kind::Play;
    std::string clip;  // the clip's name (for Stop and Volume: the voice's clip)
    float volume = 1.0f;
    bool loop = false;
};

// Where voices play. A voice id is never reused; 0 means none.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual uint64_t Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
    virtual bool IsPlaying(uint64_t voice) const = 0;
    // Whether the voice is read from its clip's bytes as it plays rather than decoded whole first.
    virtual bool IsStreamed(uint64_t) const { return false; }
};

// The output without a device: nothing sounds; a voice counts as playing for its clip's length on
// the engine's unscaled clock (a looping one until stopped), and every request is recorded.
class SilentOutput : public AudioOutput {
public:
    static constexpr size_t kKeptRequests = 4096;  // the oldest go first
    uint64_t Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(uint64_t voice) override;
    void SetVolume(uint64_t voice, float volume) override;
    bool IsPlaying(uint64_t voice) const override;
    size_t VoiceCount() const;
    const std::vector<AudioRequest>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

private:
    struct Voice {
        uint64_t id;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        double startedAt;
    };
    void Record(AudioRequest r);
    void DropFinished() const;
    mutable std::vector<Voice> voices_;
    std::vector<AudioRequest> requests_;  // room for kKeptRequests, made at the first
    uint64_t nextId_ = 1;
};

class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output through SDL_mixer; on failure logs one line and stays silent.
    // Returns whether it opened.
    bool Open();
    void Close();
    bool IsOpen() const { return mixer_ != nullptr; }
    // The mixer when open, else the silent output.
    AudioOutput& output();
    SilentOutput& silent() { return silent_; }

private:
    SilentOutput silent_;
    std::unique_ptr<AudioOutput> mixer_;
};

class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    // Also sets the volume of what this source plays now (its clip and its one-shots).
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
    void OnDestroy() override;

private:
    struct OneShot {
        uint64_t voice;
        float scale;
    };
    float volume_ = 1.0f;
    uint64_t voice_ = 0;
    std::vector<OneShot> oneShots_;
};

// Reads a clip's header (OGG Vorbis or WAV, told apart by their first bytes): its format and length.
// False with a reason when the bytes are neither.
bool ReadAudioHeader(const std::string& bytes, AudioClip& clip, std::string& error);

}  // namespace engine
