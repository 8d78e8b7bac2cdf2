#pragma once

// Built-in settings of ZOR-World. There is no configuration file; everything a
// maintainer may need to change lives here.

namespace zor::settings {

// Key of the single-instance guard: one running copy per user sign-in.
inline constexpr char InstanceKey[] = "xxxxx";

// The program's version text, shown by the about window.
inline constexpr char VersionText[] = "1.2";

// Web pages handed to the user's browser.
inline constexpr char HomePageUrl[] = "https://zor-world.example.org/";
inline constexpr char ContactFormUrl[] = "https://zor-world.example.org/contact";
inline constexpr char ForumUrl[] = "https://forum.zor-online.example.org/";

} // namespace zor::settings
