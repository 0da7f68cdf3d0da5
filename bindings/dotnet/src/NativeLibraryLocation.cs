using System;
using System.IO;
using System.Runtime.InteropServices;

namespace Vardo.Vrdx4.Interop
{
    /// <summary>Where the Windows DLL of the process's bitness is shipped, and loading it from there.</summary>
    public static class NativeLibraryLocation
    {
        /// <summary>
        /// The folder, relative to the assembly, that holds libVRDX4.dll for a process of this
        /// bitness: runtimes/win-x64/native or runtimes/win-x86/native; null off Windows.
        /// </summary>
        /// <param name="windows">Whether the process runs on Windows.</param>
        /// <param name="is64BitProcess">Whether the process is 64-bit.</param>
        /// <returns>The relative folder, or null.</returns>
        public static string RuntimeFolder(bool windows, bool is64BitProcess)
        {
            if (!windows) return null;
            return Path.Combine("runtimes", is64BitProcess ? "win-x64" : "win-x86", "native");
        }

        // The DLL's own folder is searched for the DLLs it imports (libmctrl.dll, libSerial.dll).
        const uint LoadWithAlteredSearchPath = 0x00000008;

        [DllImport("kernel32", CharSet = CharSet.Unicode, SetLastError = true)]
        static extern IntPtr LoadLibraryExW(string path, IntPtr file, uint flags);

        // A DLL already loaded under the name libVRDX4.dll is the one that DllImport binds to.
        // Without the runtimes folder the search stays DllImport's own (beside the application, PATH).
        internal static void Preload()
        {
            string folder = RuntimeFolder(Environment.OSVersion.Platform == PlatformID.Win32NT, Environment.Is64BitProcess);
            if (folder == null) return;
            string assemblyFolder = Path.GetDirectoryName(typeof(NativeLibraryLocation).Assembly.Location);
            if (string.IsNullOrEmpty(assemblyFolder)) return;
            string path = Path.Combine(assemblyFolder, folder, NativeMethods.LibraryName + ".dll");
            if (File.Exists(path)) LoadLibraryExW(path, IntPtr.Zero, LoadWithAlteredSearchPath);
        }
    }
}
