using System.Reflection;

[assembly: AssemblyTitle("Vardo.Vrdx4")]
[assembly: AssemblyDescription(".NET binding of libVRDX4, the control library of the Vardo Orbit Probe Mk-II sensor unit")]
[assembly: AssemblyCompany("libVRDX4 contributors")]
[assembly: AssemblyProduct("libVRDX4")]
[assembly: AssemblyCopyright("Copyright (c) 2026 libVRDX4 contributors")]
[assembly: AssemblyMetadata("License", "MIT")]
