#pragma once

#include "cli/Commands.h"
#include "resources/GameUses.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace tw::cli {

// The index of the uses of the game in folder `game`, from the user's cache or read from the game
// (and then kept in the cache). What could not be read is told on standard error.
Result openGameUses(const ArgumentText& arguments, const std::string& game, std::unique_ptr<GameUses>& uses);

// A use as JSON: {entry, resource, type, field, number, speakers, origin, replaced, text}.
nlohmann::json useAsJson(const Use& use);

// "<entry> <the use in words> [<origin>]"
std::string useAsLine(const Use& use);

} // namespace tw::cli
