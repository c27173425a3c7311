#include "engine/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

uint64_t Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->samples.empty()) return 0;
    std::lock_guard lock(mutex_);
    uint64_t id = nextId_++;
    voices_.push_back({id, std::move(clip), volume, loop});
    return id;
}

void Mixer::Stop(uint64_t voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; }),
                  voices_.end());
}

void Mixer::SetVolume(uint64_t voice, float volume) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.id == voice) v.volume = volume;
}

bool Mixer::IsPlaying(uint64_t voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

size_t Mixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::Mix(float* out, size_t frames) {
    const size_t n = frames * AudioClip::kChannels;
    std::fill(out, out + n, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        const auto& s = v.clip->samples;
        for (size_t i = 0; i < n; ++i) {
            if (v.cursor >= s.size()) {
                if (!v.loop) break;
                v.cursor = 0;
            }
            out[i] += s[v.cursor++] * v.volume;
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return !v.loop && v.cursor >= v.clip->samples.size(); }),
                  voices_.end());
    for (size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("audio: no sound (") + SDL_GetError() + ")");
        return false;
    }
    initedSubsystem_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = AudioClip::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::kChannels;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Info(std::string("audio: no sound (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedSubsystem_ = false;
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedSubsystem_ = false;
}

void AudioDevice::Callback(void* user, uint8_t* stream, int len) {
    auto* self = static_cast<AudioDevice*>(user);
    size_t frames = static_cast<size_t>(len) / (sizeof(float) * AudioClip::kChannels);
    self->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

namespace {
Mixer* OutputMixer() {
    auto* eng = Engine::TryGet();
    return (eng && eng->audio().IsOpen()) ? &eng->audio().mixer() : nullptr;
}
double Now() {
    auto* eng = Engine::TryGet();
    return eng ? eng->clock().UnscaledTime() : 0.0;
}
}  // namespace

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (auto* m = OutputMixer(); m && voice_) m->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    ++playCount;
    startedAt_ = Now();
    if (auto* m = OutputMixer()) voice_ = m->Play(clip, volume_, loop);
}

void AudioSource::Stop() {
    if (auto* m = OutputMixer(); m && voice_) m->Stop(voice_);
    voice_ = 0;
    startedAt_ = -1;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    ++oneShotCount;
    lastOneShot = oneShot->name;
    if (auto* m = OutputMixer()) m->Play(std::move(oneShot), volume_ * volumeScale, false);
}

bool AudioSource::isPlaying() const {
    if (startedAt_ < 0 || !clip) return false;
    if (auto* m = OutputMixer(); m && voice_) return m->IsPlaying(voice_);
    // Without a device, a clip counts as playing for its length (or for ever when looping).
    return loop || Now() - startedAt_ < clip->Length();
}

void AudioSource::Load(const nlohmann::json& values, std::string& error) {
    if (auto it = values.find("loop"); it != values.end()) {
        if (it->is_boolean())
            loop = it->get<bool>();
        else
            error = "\"loop\" must be true or false";
    }
    if (auto it = values.find("playOnAwake"); it != values.end() && it->is_boolean()) playOnAwake = it->get<bool>();
    if (auto it = values.find("volume"); it != values.end() && it->is_number()) volume_ = std::clamp(it->get<float>(), 0.0f, 1.0f);
    if (auto it = values.find("clip"); it != values.end() && it->is_string()) {
        if (auto* eng = Engine::TryGet()) clip = eng->resources().LoadAudio(it->get<std::string>());
    }
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

}  // namespace engine
