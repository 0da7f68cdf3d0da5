using System;
using System.Collections.Generic;

namespace Vardo.Vrdx4
{
    /// <summary>The former name of <see cref="Library"/>, kept for one release.</summary>
    [Obsolete("Use Library")]
    public static class Vrdx4
    {
        /// <summary>See <see cref="Library.LibraryVersion"/>.</summary>
        public static Version LibraryVersion { get { return Library.LibraryVersion; } }

        /// <summary>See <see cref="Library.Find"/>.</summary>
        /// <param name="type">The transports to search.</param>
        /// <returns>The units found.</returns>
        public static IReadOnlyList<Unit> Find(SearchType type = SearchType.All) { return Library.Find(type); }

        /// <summary>See <see cref="Library.IsValidMonitorDevice"/>.</summary>
        /// <param name="monitorDeviceHandle">The device's monitor-control handle.</param>
        /// <returns>True for a sensor unit or a TQ580 device.</returns>
        public static bool IsValidMonitorDevice(int monitorDeviceHandle) { return Library.IsValidMonitorDevice(monitorDeviceHandle); }

        /// <summary>See <see cref="Library.Register"/>.</summary>
        /// <param name="monitorDeviceHandle">The device's monitor-control handle.</param>
        /// <returns>The registered device as a unit.</returns>
        public static Unit Register(int monitorDeviceHandle) { return Library.Register(monitorDeviceHandle); }

        /// <summary>See <see cref="Library.RegisteredUnit"/>.</summary>
        /// <param name="monitorDeviceHandle">The device's monitor-control handle.</param>
        /// <returns>The unit, or null.</returns>
        public static Unit RegisteredUnit(int monitorDeviceHandle) { return Library.RegisteredUnit(monitorDeviceHandle); }
    }
}
