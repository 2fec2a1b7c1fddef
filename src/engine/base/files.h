#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Whole files. Failures throw an Error that names the file and the reason.
namespace rilobix::files {

std::string read(const std::filesystem::path& file);

// Writes a temporary file beside `file`, syncs it and renames it, so that whatever happens the file is
// either the old one or the new one. The folder must exist.
void write(const std::filesystem::path& file, std::string_view bytes);

// Removes the temporary files of writes that were killed half-way.
void remove_unfinished(const std::filesystem::path& folder);

// Whether `name` can stand in a path without leading out of its folder.
bool is_plain_name(std::string_view name);

// The system calls behind write(), which tests replace to make each of them fail.
struct SystemCalls {
  int (*create)(char* name_template);
  long (*write)(int file, const void* bytes, std::size_t size);
  int (*sync)(int file);
  int (*close)(int file);
  int (*rename)(const char* from, const char* to);
};
SystemCalls& system_calls();

}  // namespace rilobix::files
