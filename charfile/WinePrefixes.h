#pragma once

#include <filesystem>
#include <vector>

namespace san8 {

// Whether `folder` is a Wine prefix: it holds drive_c or dosdevices/c:.
bool IsWinePrefix(const std::filesystem::path& folder);

// The Wine prefixes to look into for the game, in the order they are tried: `defaultPrefix`
// first (whether or not it is a prefix yet), then the prefixes that the game launchers keep
// under `home`, one launcher after the other in this order, each launcher's in name order:
//   Lutris       ~/Games/*
//   Bottles      ~/.local/share/bottles/bottles/*,
//                ~/.var/app/com.usebottles.bottles/data/bottles/bottles/*
//   Steam        <steam>/steamapps/compatdata/*/pfx for <steam> = ~/.steam/steam,
//                ~/.local/share/Steam, ~/.var/app/com.valvesoftware.Steam/.local/share/Steam
//   PlayOnLinux  ~/.PlayOnLinux/wineprefix/*
//   CrossOver    ~/.cxoffice/*
// Only these patterns, one level of "*", nothing deeper. A folder that cannot be read is passed
// over, and nothing but folders is ever opened. A prefix reached twice (~/.steam/steam is
// usually a link to ~/.local/share/Steam) is listed once, where it is first reached.
std::vector<std::filesystem::path> WinePrefixes(const std::filesystem::path& home,
                                                const std::filesystem::path& defaultPrefix);

}  // namespace san8
