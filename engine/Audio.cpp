#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Without an engine the time stays at 0, so silent voices of a positive length do not run out.
double Now() {
    auto* eng = Engine::TryGet();
    return eng ? eng->clock().UnscaledTime() : 0.0;
}

// Maps 0..1 to SDL_mixer's 0..128; adding 0.5 rounds to the nearest step, so 0.7 gives 89.6 and
// becomes 90.
int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// While SDL opens a device, ALSA's own library (when SDL picked it) would print its complaints about
// a machine without a sound card to standard error; the one line we log says it instead.
extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

class QuietAlsa {
public:
    QuietAlsa() {
#if !defined(__EMSCRIPTEN__)  // the browser has no ALSA and no libraries to open
        // RTLD_NOLOAD returns a handle only for a library already in the process, but still takes
        // a reference, which the destructor gives back with dlclose.
        lib_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);  // only when SDL has loaded it
#endif
        if (lib_) set_ = reinterpret_cast<SetHandler>(dlsym(lib_, "snd_lib_error_set_handler"));
        if (set_) set_(&QuietAlsaError);
    }
    ~QuietAlsa() {
        if (set_) set_(nullptr);  // ALSA's own handler again
#if !defined(__EMSCRIPTEN__)
        if (lib_) dlclose(lib_);
#endif
    }
    // A copy would reset the handler and close the library a second time.
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* lib_ = nullptr;
    SetHandler set_ = nullptr;
};

// SDL_mixer on the default device: a short clip is decoded once, on its first play, and each of its
// voices plays on a channel of its own; a long looping clip (the music) is streamed from its bytes
// as it plays, a few kilobytes at a time, instead of being held decoded whole (minutes of stereo
// samples are megabytes). The mixer streams one clip at a time: a second long loop while one
// streams is decoded like a short clip.
class MixerOutput : public AudioOutput {
public:
    // Each failure undoes the steps that had succeeded before it. A missing OGG decoder is only a
    // warning, since WAV clips can still play.
    static std::unique_ptr<MixerOutput> Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
            Log::Warning(std::string("audio: no OGG Vorbis decoder (") + Mix_GetError() + ")");
        int opened;
        {
            QuietAlsa quiet;
            // 44.1 kHz, signed 16-bit, stereo, with a buffer of 1024 sample frames, about 23 ms.
            opened = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024);
        }
        if (opened != 0) {
            error = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        auto out = std::unique_ptr<MixerOutput>(new MixerOutput());
        // Sized by the count the mixer reports, so that an index here is a valid channel number.
        out->channels_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
        return out;
    }

    // Playback stops first, then chunks and music are freed while the device is still open, and
    // the libraries shut down last.
    ~MixerOutput() override {
        Mix_HaltChannel(-1);
        StopStream();
        for (auto& [clip, chunk] : chunks_)
            if (chunk.chunk) Mix_FreeChunk(chunk.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    uint64_t Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override {
        if (!clip) return 0;
        // Streaming needs a loop of at least kStreamFrom seconds and no other stream still
        // playing. If Stream returns 0, the clip goes on to be decoded and played on a channel.
        if (loop && clip->Length() >= kStreamFrom && (!streamVoice_ || !Mix_PlayingMusic()))
            if (uint64_t id = Stream(clip, volume)) return id;
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return 0;
        int channel = FreeChannel();
        if (channel < 0) return 0;
        // Set before playing, because the channel still has the volume of its previous voice.
        Mix_Volume(channel, MixerVolume(volume));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            Log::Error("audio: cannot play " + clip->name + ": " + Mix_GetError());
            return 0;
        }
        uint64_t id = nextId_++;
        // This overwrites the id of the voice that last used the channel, so that old id no longer
        // matches and counts as finished.
        channels_[static_cast<size_t>(channel)] = id;
        return id;
    }

    void Stop(uint64_t voice) override {
        // streamVoice_ is 0 when nothing streams, so without the test for 0 a caller's "no voice"
        // would match it.
        if (voice != 0 && voice == streamVoice_) return StopStream();
        if (int ch = ChannelOf(voice); ch >= 0) {
            Mix_HaltChannel(ch);
            channels_[static_cast<size_t>(ch)] = 0;
        }
    }

    void SetVolume(uint64_t voice, float volume) override {
        if (voice != 0 && voice == streamVoice_) {
            Mix_VolumeMusic(MixerVolume(volume));
            return;
        }
        if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixerVolume(volume));
    }

    bool IsPlaying(uint64_t voice) const override {
        if (voice != 0 && voice == streamVoice_) return Mix_PlayingMusic() != 0;
        return ChannelOf(voice) >= 0;
    }

    bool IsStreamed(uint64_t voice) const override { return voice != 0 && voice == streamVoice_; }

private:
    static constexpr int kChannels = 16;
    // Looping clips at least this long are streamed.
    static constexpr double kStreamFrom = 10.0;
    // The map's key is the clip's address. Holding the clip keeps that address from being taken by
    // a different clip, which would then get the wrong chunk.
    struct Decoded {
        std::shared_ptr<const AudioClip> clip;  // kept while its chunk is
        Mix_Chunk* chunk = nullptr;
    };
    MixerOutput() = default;

    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
        auto it = chunks_.find(clip.get());
        if (it != chunks_.end()) return it->second.chunk;
        SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
        // The 1 makes the loader close rw, on failure too. Despite its name the call also decodes
        // OGG, and it converts the samples to the device's format.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) Log::Error("audio: cannot decode " + clip->name + ": " + Mix_GetError());
        chunks_[clip.get()] = {clip, chunk};  // a clip that failed is not tried again
        return chunk;
    }

    // Streams the clip from its bytes, which it keeps while they are read; 0 when the mixer cannot.
    uint64_t Stream(const std::shared_ptr<const AudioClip>& clip, float volume) {
        // Frees a stream that has ended but still holds its music and clip.
        StopStream();
        SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
        Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music) {
            Log::Warning("audio: cannot stream " + clip->name + " (" + Mix_GetError() + "); it is decoded whole");
            return 0;
        }
        Mix_VolumeMusic(MixerVolume(volume));
        if (Mix_PlayMusic(music, -1) != 0) {
            Log::Warning("audio: cannot stream " + clip->name + " (" + Mix_GetError() + "); it is decoded whole");
            Mix_FreeMusic(music);
            return 0;
        }
        // The members change only once the music plays; a failure above leaves them as StopStream
        // did, with no stream.
        music_ = music;
        streamed_ = clip;
        streamVoice_ = nextId_++;
        return streamVoice_;
    }

    // May be called with nothing streaming. Music is halted, then freed, and only then is the clip
    // released, since its bytes back the music.
    void StopStream() {
        if (music_) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);  // before the bytes it reads from go
        }
        music_ = nullptr;
        streamed_.reset();
        streamVoice_ = 0;
    }

    // A channel that plays nothing; the mixer gets more channels when all are busy.
    int FreeChannel() {
        for (size_t ch = 0; ch < channels_.size(); ++ch)
            if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
        // The count doubles from 16 up to 256, after which a play fails rather than adding more.
        if (channels_.size() >= 256) return -1;
        size_t old = channels_.size();
        channels_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(old * 2))), 0);
        // The first new channel has the old count as its index; if the mixer added none, there is
        // nothing to give.
        return channels_.size() > old ? static_cast<int>(old) : -1;
    }

    int ChannelOf(uint64_t voice) const {
        if (voice == 0) return -1;
        // A finished voice leaves its id in channels_, so a match counts only while the mixer says
        // the channel is playing.
        for (size_t ch = 0; ch < channels_.size(); ++ch)
            if (channels_[ch] == voice) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
        return -1;
    }

    // Entries stay until the output is destroyed, so a clip is decoded at most once per output.
    std::map<const AudioClip*, Decoded> chunks_;
    std::vector<uint64_t> channels_;  // the voice each channel last played
    // Shared by channel and stream voices, so one id cannot mean both.
    uint64_t nextId_ = 1;
    Mix_Music* music_ = nullptr;
    std::shared_ptr<const AudioClip> streamed_;  // the bytes music_ reads
    uint64_t streamVoice_ = 0;
};

const char* KindName(AudioRequest::Kind k) {
    switch (k) {
        case AudioRequest::Kind::Play: return "play";
        case AudioRequest::Kind::Stop: return "stop";
        case AudioRequest::Kind::Volume: return "volume";
    }
    return "?";
}

// Reads four bytes, lowest first: 44 AC 00 00 in hex gives 0xAC44, which is 44100. The cast to
// uint8_t stops bytes above 127 from being sign-extended. The caller checks that the bytes exist.
uint32_t Le32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

uint64_t Le64(const std::string& b, size_t at) {
    return static_cast<uint64_t>(Le32(b, at)) | (static_cast<uint64_t>(Le32(b, at + 4)) << 32);
}

// OGG Vorbis: the rate from the identification header of the first page, the length from the
// granule position (samples per channel) of the last page.
bool ReadOgg(const std::string& b, AudioClip& clip, std::string& error) {
    // First page: 27 header bytes, the segment table, then the first packet "\x01vorbis".
    if (b.size() < 28) return error = "an OGG file too short for its header", false;
    // Byte 26 counts the segments, and the table has one byte for each. With one segment the
    // packet starts at 28.
    size_t first = 27 + static_cast<uint8_t>(b[26]);
    if (b.size() < first + 16 || b.compare(first, 7, "\x01vorbis") != 0)
        return error = "an OGG file that does not hold Vorbis audio", false;
    // The rate follows 7 bytes of signature, 4 of version and 1 of channel count, hence offset 12;
    // the size check of 16 covers its four bytes.
    uint32_t rate = Le32(b, first + 12);
    if (rate == 0) return error = "an OGG Vorbis file with a sample rate of 0", false;
    size_t last = b.rfind("OggS");
    // The granule position fills bytes 6 to 13 of a page, so 14 bytes must be there.
    if (last == std::string::npos || last + 14 > b.size()) return error = "an OGG file without a last page", false;
    uint64_t granule = Le64(b, last + 6);
    // All bits set is Ogg's mark for a page on which no packet ends, so it is not a length.
    if (granule == ~uint64_t{0}) return error = "an OGG file whose last page ends no packet", false;
    clip.format = AudioClip::Format::OggVorbis;
    // For example, 441000 samples at 44100 per second make 10 seconds.
    clip.seconds = static_cast<double>(granule) / rate;
    return true;
}

// SDL loads the whole file just to measure it; the samples are freed at once, since only their
// byte count and format are needed.
bool ReadWav(const std::string& b, AudioClip& clip, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(b.data(), static_cast<int>(b.size()));
    SDL_AudioSpec wav{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) return error = std::string("not a readable WAV file: ") + SDL_GetError(), false;
    SDL_FreeWAV(buf);
    double frameBytes = (SDL_AUDIO_BITSIZE(wav.format) / 8.0) * wav.channels;
    if (frameBytes <= 0 || wav.freq <= 0) return error = "a WAV file without samples", false;
    clip.format = AudioClip::Format::Wav;
    // Bytes to frames to seconds: 176400 bytes of 16-bit stereo at 4 bytes a frame are 44100
    // frames, or 1 second at 44100 Hz. The check above rules out dividing by 0.
    clip.seconds = len / frameBytes / wav.freq;
    return true;
}

}  // namespace

bool ReadAudioHeader(const std::string& bytes, AudioClip& clip, std::string& error) {
    // Comparing a string shorter than four bytes, even an empty one, simply fails to match and
    // ends in the error below.
    if (bytes.compare(0, 4, "OggS") == 0) return ReadOgg(bytes, clip, error);
    if (bytes.compare(0, 4, "RIFF") == 0) return ReadWav(bytes, clip, error);
    error = "neither OGG Vorbis nor WAV";
    return false;
}

// --- the silent output ---

void SilentOutput::Record(AudioRequest r) {
    // Reserving the full room once means later requests do not reallocate. At the limit the oldest
    // is erased before the new one is added, so the size stays within kKeptRequests.
    if (requests_.capacity() < kKeptRequests) requests_.reserve(kKeptRequests);
    if (requests_.size() >= kKeptRequests) requests_.erase(requests_.begin());
    // Logged before the move below empties r, and the text is built only when debug logging is on.
    if (Log::Wants(LogLevel::Debug)) Log::Debug(std::string("audio: ") + KindName(r.kind) + " " + r.clip);
    requests_.push_back(std::move(r));
}

// No timer ends silent voices; they are cleared out when someone plays or asks. A 2-second clip
// started at 5.0 is dropped once the clock reads 7.0. It is const because the queries use it,
// hence the mutable voices_.
void SilentOutput::DropFinished() const {
    double now = Now();
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return !v.loop && now - v.startedAt >= v.clip->Length(); }),
                  voices_.end());
}

uint64_t SilentOutput::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    Record({AudioRequest::Kind::Play, clip->name, volume, loop});
    DropFinished();
    uint64_t id = nextId_++;
    voices_.push_back({id, clip, volume, loop, Now()});
    return id;
}

void SilentOutput::Stop(uint64_t voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    // Recorded before the erase, which invalidates the iterator. An unknown voice returns earlier
    // and leaves no request.
    Record({AudioRequest::Kind::Stop, it->clip->name, it->volume, it->loop});
    voices_.erase(it);
}

void SilentOutput::SetVolume(uint64_t voice, float volume) {
    for (auto& v : voices_)
        if (v.id == voice && v.volume != volume) {
            v.volume = volume;
            Record({AudioRequest::Kind::Volume, v.clip->name, volume, v.loop});
        }
}

bool SilentOutput::IsPlaying(uint64_t voice) const {
    DropFinished();
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

size_t SilentOutput::VoiceCount() const {
    DropFinished();
    return voices_.size();
}

// --- the device ---

AudioDevice::AudioDevice() = default;
AudioDevice::~AudioDevice() { Close(); }

// Opening again while open changes nothing. On failure mixer_ stays null, and output() keeps
// returning the silent one.
bool AudioDevice::Open() {
    if (mixer_) return true;
    std::string error;
    mixer_ = MixerOutput::Open(error);
    if (!mixer_) Log::Info("audio: no sound (" + error + ")");
    return mixer_ != nullptr;
}

void AudioDevice::Close() { mixer_.reset(); }

AudioOutput& AudioDevice::output() { return mixer_ ? *mixer_ : static_cast<AudioOutput&>(silent_); }

// --- the source ---

namespace {
// Null when there is no engine; callers must check, and a source still keeps its own counts and
// settings then.
AudioOutput* Output() {
    auto* eng = Engine::TryGet();
    return eng ? &eng->audio().output() : nullptr;
}
}  // namespace

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    auto* out = Output();
    if (!out) return;
    if (voice_) out->SetVolume(voice_, volume_);
    // Finished one-shots are dropped first, so only those still playing are adjusted. Each keeps
    // its own scale: a source at 0.5 with a scale of 0.8 plays at 0.4.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const OneShot& s) { return !out->IsPlaying(s.voice); }),
                    oneShots_.end());
    for (auto& s : oneShots_) out->SetVolume(s.voice, volume_ * s.scale);
}

// Stopping first keeps the source to one main voice; one-shots go on. Without a clip the call
// still stops the old voice but is not counted.
void AudioSource::Play() {
    Stop();
    if (!clip) return;
    ++playCount;
    if (auto* out = Output()) voice_ = out->Play(clip, volume_, loop);
}

void AudioSource::Stop() {
    if (auto* out = Output(); out && voice_) out->Stop(voice_);
    // Cleared even without an output, so the source does not hold on to an old id.
    voice_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    ++oneShotCount;
    lastOneShot = oneShot->name;
    auto* out = Output();
    if (!out) return;
    // Pruning on each call keeps the list from growing with one-shots that have ended.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const OneShot& s) { return !out->IsPlaying(s.voice); }),
                    oneShots_.end());
    // A play that fails returns 0 and is not kept, though it was already counted above.
    if (uint64_t v = out->Play(oneShot, volume_ * volumeScale, false)) oneShots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
    auto* out = Output();
    return out && voice_ && out->IsPlaying(voice_);
}

// Stop covers only the main voice, so one-shots are stopped separately; otherwise they would sound
// on after the source is gone.
void AudioSource::OnDestroy() {
    Stop();
    if (auto* out = Output())
        for (auto& s : oneShots_) out->Stop(s.voice);
    oneShots_.clear();
}

// Only a wrong type for "loop" is reported; the other keys are ignored when their type does not
// fit, and the field keeps its value.
void AudioSource::Load(const nlohmann::json& values, std::string& error) {
    if (auto it = values.find("loop"); it != values.end()) {
        if (it->is_boolean())
            loop = it->get<bool>();
        else
            error = "\"loop\" must be true or false";
    }
    if (auto it = values.find("playOnAwake"); it != values.end() && it->is_boolean()) playOnAwake = it->get<bool>();
    // Clamped as in SetVolume, but written directly, so voices already playing are not changed.
    if (auto it = values.find("volume"); it != values.end() && it->is_number()) volume_ = std::clamp(it->get<float>(), 0.0f, 1.0f);
    if (auto it = values.find("clip"); it != values.end() && it->is_string()) {
        if (auto* eng = Engine::TryGet()) clip = eng->resources().LoadAudio(it->get<std::string>());
    }
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

}  // namespace engine
