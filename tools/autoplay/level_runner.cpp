// The tick of level play, step by step, without sounds and without the screens between levels.
#include "level_runner.h"

#include <allegro.h>

#include <cstdlib>
#include <sstream>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_actors.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "platform/run/headless.h"

namespace {

constexpr std::int32_t MAP_LAYERS = 3;
constexpr std::int32_t MAP_CELLS = 100;
// The figure's top-left corner is shown at the middle of the screen, raised by 100 pixels.
constexpr std::int32_t VIEW_RAISE = 100;
// The view scrolls when the figure leaves these bands (pixels from the view's left and top).
constexpr float SCROLL_LEFT_BAND = 250.0f;
constexpr float SCROLL_RIGHT_BAND = 350.0f;
constexpr float SCROLL_UP_BAND = 150.0f;
constexpr float SCROLL_DOWN_BAND = 360.0f;

void PlaceAtStart(bool atCheckpoint)
{
    const std::int32_t px = TruncateToInt(atCheckpoint ? tileMap.checkpointX : tileMap.startX);
    const std::int32_t py = TruncateToInt(atCheckpoint ? tileMap.checkpointY : tileMap.startY);
    player.x = static_cast<float>(px);
    player.y = static_cast<float>(py);
    tileMap.camera.SetPosition(px - SCREEN_W / 2, py - SCREEN_H / 2 - VIEW_RAISE);
}

bool BoxInView(const Actor& actor)
{
    const float cx = static_cast<float>(tileMap.camera.x);
    const float cy = static_cast<float>(tileMap.camera.y);
    return Actor::RectsOverlap(actor.x, actor.y, actor.x + actor.width, actor.y + actor.height, cx, cy,
                               cx + static_cast<float>(SCREEN_W), cy + static_cast<float>(SCREEN_H));
}

void FollowWithCamera()
{
    const float dx = player.x - static_cast<float>(tileMap.camera.x);
    if (dx > SCROLL_RIGHT_BAND) {
        tileMap.Scroll(SCROLL_RIGHT, TruncateToInt(player.acceleration));
    } else if (dx < SCROLL_LEFT_BAND) {
        tileMap.Scroll(SCROLL_LEFT, TruncateToInt(player.acceleration));
    }
    const float dy = player.y - static_cast<float>(tileMap.camera.y);
    if (dy > SCROLL_DOWN_BAND) {
        tileMap.Scroll(SCROLL_DOWN, TruncateToInt(player.velocityY));
    } else if (dy < SCROLL_UP_BAND) {
        tileMap.Scroll(SCROLL_UP, TruncateToInt(-player.velocityY));
    }
}

}  // namespace

void StartHeadlessPlay()
{
    StartHeadless();
}

PlayInput InputOf(std::uint8_t input)
{
    PlayInput command;
    command.left = (input & INPUT_LEFT) != 0;
    command.right = (input & INPUT_RIGHT) != 0;
    command.jump = (input & INPUT_JUMP) != 0;
    return command;
}

bool StartLevel(const std::string& path)
{
    levelExitReached = false;
    player.PrepareForGame();
    ResetEnemyPool();
    ResetItemPool();
    tileMap.AllocateLayers(MAP_LAYERS, MAP_CELLS, MAP_CELLS);
    tileMap.Fill(0);
    if (!LoadLevelFile(path.c_str())) {
        return false;
    }
    PlaceAtStart(false);
    tileMap.editorView = false;
    tileMap.checkpointReached = false;
    return true;
}

TickOutcome PlayTick(std::uint8_t input)
{
    player.ReadInput(InputOf(input));
    player.Update();
    for (Enemy& enemy : enemies) {
        if (!enemy.active) {
            continue;
        }
        if (!enemy.awake && BoxInView(enemy)) {
            enemy.awake = true;
        }
        if (player.CheckContact(enemy)) {
            player.hurtSoundPlayed = true;
        }
        enemy.Update();
    }
    if (!tileMap.checkpointReached) {
        const float kx = static_cast<float>(TruncateToInt(tileMap.checkpointX));
        const float ky = static_cast<float>(TruncateToInt(tileMap.checkpointY));
        if (Actor::RectsOverlap(player.x, player.y, player.x + player.width, player.y + player.height, kx, ky,
                                kx + TILE_SIZE, ky + TILE_SIZE)) {
            tileMap.checkpointReached = true;
        }
    }
    for (Item& item : items) {
        if (!item.active) {
            continue;
        }
        if (player.CheckContact(item)) {
            player.Collect(item.kind);
            item.active = false;
        }
        item.Update();
    }
    FollowWithCamera();
    if (levelExitReached) {
        return TickOutcome::EXIT_REACHED;
    }
    if (!player.active) {
        return TickOutcome::LIFE_LOST;
    }
    return TickOutcome::PLAYING;
}

std::string RouteText(const std::vector<std::uint8_t>& route)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < route.size();) {
        std::size_t run = 1;
        while (i + run < route.size() && route[i + run] == route[i]) {
            ++run;
        }
        if (i > 0) {
            out << ' ';
        }
        out << run;
        const std::uint8_t input = route[i];
        if (input == INPUT_NONE) {
            out << '.';
        }
        if (input & INPUT_LEFT) {
            out << 'L';
        }
        if (input & INPUT_RIGHT) {
            out << 'R';
        }
        if (input & INPUT_JUMP) {
            out << 'J';
        }
        i += run;
    }
    return out.str();
}

bool ParseRoute(const std::string& text, std::vector<std::uint8_t>& route)
{
    // Lines starting with "//" are comments.
    std::istringstream lines(text);
    std::string line;
    std::string words;
    while (std::getline(lines, line)) {
        if (line.compare(0, 2, "//") != 0) {
            words += line + "\n";
        }
    }
    std::istringstream in(words);
    std::string word;
    std::vector<std::uint8_t> parsed;
    while (in >> word) {
        std::size_t digits = 0;
        while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') {
            ++digits;
        }
        if (digits == 0 || digits == word.size() || digits > 6) {
            return false;
        }
        const std::size_t run = std::strtoul(word.substr(0, digits).c_str(), nullptr, 10);
        std::uint8_t input = INPUT_NONE;
        const std::string keys = word.substr(digits);
        if (keys != ".") {
            for (const char c : keys) {
                if (c == 'L') {
                    input |= INPUT_LEFT;
                } else if (c == 'R') {
                    input |= INPUT_RIGHT;
                } else if (c == 'J') {
                    input |= INPUT_JUMP;
                } else {
                    return false;
                }
            }
        }
        parsed.insert(parsed.end(), run, input);
    }
    route = std::move(parsed);
    return true;
}
