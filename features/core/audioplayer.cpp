/*
 * Turns the module's untyped factory into a player owned by the caller; no factory gives a null
 * pointer.
 */
#include "features/core/audioplayer.h"

#include "platform/core/modules.h"

std::unique_ptr<AudioPlayer> AudioPlayer::create(QString *error)
{
    const auto make = reinterpret_cast<AudioPlayerFactory>(Modules::factory(QStringLiteral("xsaudio"), error));
    return std::unique_ptr<AudioPlayer>(make ? make() : nullptr);
}
