/*
 * Plays one of two button clips at volume 1 through a single shared audio source, and stays silent
 * when no source is set.
 */
#include "rewards/SoundManagerAdsCaller.h"

namespace ringside {

void SoundManagerAdsCaller::Bind(TypeBuilder<SoundManagerAdsCaller>& b) {
  b.Field("btnSoundSource", &SoundManagerAdsCaller::btnSoundSource)
      .Field("btnSoundClip", &SoundManagerAdsCaller::btnSoundClip)
      .Field("btnSoundClip2", &SoundManagerAdsCaller::btnSoundClip2)
      .Field("bgSoundSource", &SoundManagerAdsCaller::bgSoundSource);
  b.Operation("btnClickSound", &SoundManagerAdsCaller::btnClickSound)
      .Operation("btnGOSound", &SoundManagerAdsCaller::btnGOSound);
}

void SoundManagerAdsCaller::btnClickSound() {
  if (btnSoundSource) btnSoundSource->PlayOneShot(btnSoundClip, 1.0f);
}

// Differs from btnClickSound only in the clip, so a change to the source affects both sounds.
void SoundManagerAdsCaller::btnGOSound() {
  if (btnSoundSource) btnSoundSource->PlayOneShot(btnSoundClip2, 1.0f);
}

RINGSIDE_REGISTER_COMPONENT(SoundManagerAdsCaller)

}  // namespace ringside
