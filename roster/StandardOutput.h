#pragma once

namespace san8 {

// Makes standard output and standard error take the program's UTF-8 as the place they lead to
// needs it. A file or a pipe gets the bytes as they are: a table's CRLF must not become
// CR CR LF where the system translates line ends. A Windows console gets UTF-16, which it shows
// whatever its code page; the console's code page is never changed.
void SetUpStandardOutput();

// A reader that goes away early (`| head`, quitting a pager) must not stop the program halfway
// through its saves: writing to it fails instead. Windows has no such signal.
void KeepRunningWhenOutputCloses();

}  // namespace san8
