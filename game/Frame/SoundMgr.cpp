/*
 * Plays music on a looping source and effects as one-shots on a second source. Both sources are
 * created on first need, so playing or setting a volume works before Start has run. Creating the
 * effects source also pulls the stored settings in through SettingsMgr, which calls back into the
 * volume setters here.
 */
#include "Frame/SoundMgr.h"

#include "Frame/LocalAssetMgr.h"
#include "Frame/SettingsMgr.h"
#include "engine/Engine.h"

void SoundMgr::Start() { EnsureSources(); }

void SoundMgr::EnsureSources() {
    auto& world = engine::Engine::Get().world();
    if (!bgSource) {
        auto* go = world.CreateObject("musicBg", &gameObject());
        bgSource = go->AddComponent<engine::AudioSource>();
        bgSource->loop = true;
    }
    if (!soundSource) {
        auto* go = world.CreateObject("soundGo", &gameObject());
        // The pointer must be set before ApplyTo: the setters it calls enter EnsureSources again,
        // and a null pointer there would create another source.
        soundSource = go->AddComponent<engine::AudioSource>();
        // The player's switches and volumes, as stored, before anything plays.
        SettingsMgr::Instance().ApplyTo(*this);
    }
}

void SoundMgr::PlayMusic(const std::string& name) {
    auto clip = LocalAssetMgr::Instance().Load_Music(name);
    if (!clip) return;
    EnsureSources();
    bgSource->clip = clip;
    bgSource->Play();
}

double SoundMgr::GetMusicLength() const { return bgSource && bgSource->clip ? bgSource->clip->Length() : 0.0; }

void SoundMgr::PlaySound(const std::string& name) {
    double now = engine::Engine::Get().clock().Time();
    // A refused call does not renew the time: with calls at 0, 0.06 and 0.12 the second is dropped
    // and the third plays.
    if (auto it = playRecord.find(name); it != playRecord.end() && now - it->second < playCD) return;
    playRecord[name] = now;
    auto clip = LocalAssetMgr::Instance().Load_Music(name);
    if (!clip) return;
    EnsureSources();
    soundSource->PlayOneShot(clip);
}

void SoundMgr::SetMusicVol(float vol, bool close) {
    EnsureSources();
    bgSource->SetVolume(close ? 0.0f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
    EnsureSources();
    soundSource->SetVolume(close ? 0.0f : vol);
}
