// K in the editor: the edited level saved into the pack being authored in pack-drafts/.
#pragma once

// Adds the edited level, as a .map of its file's name, to the current draft, asking for the
// pack's title when there is no draft yet; says on the editor's message line what it did.
void SaveLevelToPack();
