// Save to pack: the edited level added to a pack being authored in pack-drafts/ beside the
// levels folder, never to the installed packs; --make-pack and --install-pack take it from there.
#pragma once

#include <string>

// ".../levels/" gives ".../pack-drafts".
std::string PackDraftsFolder(const std::string& levelsFolder);

// The draft being authored: the first folder in `draftsFolder`, by name, that holds a pack.ini;
// empty when there is none.
std::string CurrentPackDraft(const std::string& draftsFolder);

// An id for a new pack from its title: lower-case letters and digits, runs of anything else as
// one '-'; "pack" when nothing is left.
std::string PackIdFromTitle(const std::string& title);

// Makes a new draft's folder in `draftsFolder`, named by the title's id (with -2, -3... when
// taken). The folder, or empty with `why`.
std::string MakePackDraftFolder(const std::string& draftsFolder, const std::string& title, std::string& why);

// Adds `levelName` (a file already written into the draft's folder) to the end of the draft's
// levels, or leaves it where it is when it is there already; the first level writes the draft's
// pack.ini, with `title`, the folder's name as its id, version 1 and stand-ins for the author and
// licence. False with `why`: the manifest cannot be read or written, or the pack is full.
bool AddLevelToPackDraft(const std::string& draftFolder, const std::string& levelName, const std::string& title,
                         std::string& why);
