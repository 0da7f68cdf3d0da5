using System.Reflection;

[assembly: AssemblyTitle("Vardo.Vrdx4")]
[assembly: AssemblyDescription(".NET binding of libVRDX4, the control library of the Vardo Orbit Probe Mk-II sensor unit")]
[assembly: AssemblyCompany("libVRDX4 contributors")]
[assembly: AssemblyProduct("libVRDX4")]
[assembly: AssemblyCopyright("Copyright (c) 2026 libVRDX4 contributors")]
[assembly: AssemblyMetadata("License", "MIT")]
// The library's version (CMakeLists.txt's project version); Vardo.Vrdx4.csproj and the package carry the same.
[assembly: AssemblyVersion("1.0.0.9")]
[assembly: AssemblyFileVersion("1.0.0.9")]
[assembly: AssemblyInformationalVersion("1.0.0.9")]
