#pragma once
// What the program reads of its surroundings: environment variables and its own path.
#include <optional>
#include <string>

// The variable's value, or nothing when it is not set. An empty value is returned as "".
std::optional<std::string> EnvironmentVariable(const std::string& name);

// Full path of the running program's file, as the system reports it.
std::string ProgramPath();
