// The folder of the Windows DLL follows the process's bitness; off Windows there is none, and
// DllImport searches as before.
using System.IO;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4.Tests
{
    static class LibraryLocationTests
    {
        [Test("offline")]
        static void TheRuntimeFolderFollowsTheProcessBitness()
        {
            var cases = new[] {
                new { Windows = true, Is64Bit = true, Folder = Path.Combine("runtimes", "win-x64", "native") },
                new { Windows = true, Is64Bit = false, Folder = Path.Combine("runtimes", "win-x86", "native") },
                new { Windows = false, Is64Bit = true, Folder = (string)null },
                new { Windows = false, Is64Bit = false, Folder = (string)null },
            };
            foreach (var c in cases)
            {
                Assert.Equal(c.Folder, NativeLibraryLocation.RuntimeFolder(c.Windows, c.Is64Bit),
                             string.Format("windows {0}, 64-bit {1}", c.Windows, c.Is64Bit));
            }
        }
    }
}
