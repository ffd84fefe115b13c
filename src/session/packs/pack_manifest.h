// A level pack's manifest, pack.ini: its id, version, words about it and its levels in play order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

constexpr const char* PACK_MANIFEST_NAME = "pack.ini";
// A manifest is a few hundred bytes; anything far larger is not one.
constexpr std::size_t PACK_MANIFEST_MAX_BYTES = 16 * 1024;
constexpr std::size_t MAX_PACK_LEVELS = 32;
constexpr std::size_t MAX_PACK_ID_LENGTH = 40;
// Long enough for any real title, author or licence; short enough for one line of a screen.
constexpr std::size_t MAX_PACK_TEXT_LENGTH = 80;
constexpr std::size_t MAX_PACK_DESCRIPTION_LENGTH = 1000;
constexpr std::size_t MAX_PACK_FILE_NAME_LENGTH = 64;
// Versions are compared as whole numbers; nine digits are all the key = value reader takes.
constexpr int MAX_PACK_VERSION = 999999999;

struct PackManifest {
    std::string id;
    int version = 0;
    std::string title;
    std::string author;
    std::string licence;
    // May be empty.
    std::string description;
    // File names beside the manifest, in play order.
    std::vector<std::string> levels;
};

// An id: 1 to 40 lower-case letters, digits and '-', not starting with '-' (it names a folder,
// and a leading '-' would read as an option on a command line).
bool IsPackId(const std::string& id);

// A file a pack may hold: a plain name of 1 to 64 letters, digits, spaces and . _ - + ( ), not
// starting with '.', '-' or a space and not ending with a space or '.'. No name of a folder, a
// parent or an absolute path passes.
bool IsPackFileName(const std::string& name);

// A pack file name that is a level the game reads: ending in ".map", or ".tmx" for a Tiled map
// (both in lower case).
bool IsPackLevelName(const std::string& name);

// The same name made safe to print: bytes outside printable ASCII become '?', and it is cut short.
std::string PrintablePackName(const std::string& name);

// Reads manifest text. Every fault is named, with its line where it has one ("line 3: unknown
// key 'titel'", "title is missing"); true when there is none. Every key is required once but
// description, which may be left out.
bool ParsePackManifest(const std::string& text, PackManifest& manifest, std::vector<std::string>& faults);

// The faults of a manifest built in code, by the same rules as the reader's; empty when it can be written.
std::vector<std::string> PackManifestFaults(const PackManifest& manifest);

// The manifest as text that ParsePackManifest reads back to the same fields.
std::string FormatPackManifest(const PackManifest& manifest);

// Reads pack.ini at `path` as an untrusted file. False with the faults, the file's own among them.
bool ReadPackManifestFile(const std::string& path, PackManifest& manifest, std::vector<std::string>& faults);

// Faults joined into one line for a message: "a; b; c".
std::string JoinFaults(const std::vector<std::string>& faults);
