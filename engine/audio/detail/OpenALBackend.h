// OpenALBackend — the audio device: OpenAL Soft behind the AudioBackend interface.
//
// Engine-internal; the OpenAL headers stay inside OpenALBackend.cpp. OpenDefaultOpenALDevice opens
// the system's default output and returns nullptr (with the reason logged as a plain line) when
// there is none, so the caller can fall back to the silent back end. Sounds are non-positional:
// every voice plays relative to the listener, at its centre, without distance attenuation. Stereo
// clips keep OpenAL's own stereo placement; its "direct channels" mode is not used, because on a
// mono output it drops both channels.
//
// OpenAL Soft reads its configuration (ALSOFT_CONF, ALSOFT_DRIVERS) once per process, at the first
// OpenAL call; set those before anything opens a device.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

std::unique_ptr<AudioBackend> OpenDefaultOpenALDevice();

}  // namespace engine
