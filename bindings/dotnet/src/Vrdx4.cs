using System;
using System.Collections.Generic;
using System.Threading;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4
{
    /// <summary>The library's entry points: its version, the search for units, registration of monitor devices.</summary>
    public static class Vrdx4
    {
        // Found units are positions in the library's table, which every search rebuilds; the
        // generation lets a unit object from an earlier search refuse to act on another unit.
        static int searchGeneration;

        internal static int SearchGeneration { get { return Volatile.Read(ref searchGeneration); } }

        /// <summary>The library's version, e.g. 1.0.0.9.</summary>
        public static Version LibraryVersion
        {
            get
            {
                int code = NativeMethods.VRDX4_LibVersion();
                return new Version((code >> 24) & 0xFF, (code >> 16) & 0xFF, (code >> 8) & 0xFF, code & 0xFF);
            }
        }

        /// <summary>
        /// Searches for units and returns them in the library's order (monitor-channel units first).
        /// Every search gives control of the earlier units back and makes their objects unusable.
        /// </summary>
        /// <param name="type">Where to look.</param>
        /// <returns>The units found, possibly none.</returns>
        /// <exception cref="ArgumentOutOfRangeException"><paramref name="type"/> is not defined.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public static IReadOnlyList<Unit> Find(SearchType type = SearchType.All)
        {
            Checks.Defined("type", type);
            int generation = Interlocked.Increment(ref searchGeneration);
            int count = NativeMethods.VRDX4_Find((int)type);
            if (count < 0) throw Vrdx4Exception.FromCode(count, nameof(NativeMethods.VRDX4_Find));
            var units = new List<Unit>(count);
            for (int handle = 0; handle < count; ++handle) units.Add(Unit.Found(handle, generation));
            return units;
        }

        /// <summary>Whether the monitor-control library lists the device as a sensor unit or a TQ580 device.</summary>
        /// <param name="monitorDeviceHandle">The monitor-control handle.</param>
        /// <returns>True for a sensor unit or a TQ580 device.</returns>
        public static bool IsValidMonitorDevice(int monitorDeviceHandle)
        {
            return NativeMethods.VRDX4_ValidHandle(monitorDeviceHandle) == 1;
        }

        /// <summary>
        /// Registers a device that the caller knows by its monitor-control handle and returns it.
        /// Throws <see cref="AlreadyException"/> when it is registered already (see
        /// <see cref="RegisteredUnit"/>) and <see cref="FailException"/> when it is neither a sensor
        /// unit nor a TQ580 device.
        /// </summary>
        /// <param name="monitorDeviceHandle">The monitor-control handle.</param>
        /// <returns>The registered device.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        /// <exception cref="InvalidOperationException">The library does not list the device after registering it.</exception>
        public static Unit Register(int monitorDeviceHandle)
        {
            int result = NativeMethods.VRDX4_RegisterHandle(monitorDeviceHandle);
            // 3: registered, but its sensor mode could not be read (the library then assumes 0).
            if (result != NativeConstants.VRDX4_OK && result != 3)
            {
                throw Vrdx4Exception.FromCode(result, nameof(NativeMethods.VRDX4_RegisterHandle));
            }
            Unit unit = RegisteredUnit(monitorDeviceHandle);
            if (unit == null) throw new InvalidOperationException("The library registered the device but does not list it.");
            return unit;
        }

        /// <summary>The registered device with this monitor-control handle, or null.</summary>
        /// <param name="monitorDeviceHandle">The monitor-control handle.</param>
        /// <returns>The device, or null when it is not registered.</returns>
        public static Unit RegisteredUnit(int monitorDeviceHandle)
        {
            if (NativeMethods.VRDX4_GetHandleIndex(monitorDeviceHandle) < 0) return null;
            bool sensorUnit = NativeMethods.VRDX4_ValidVRDX4Handle(monitorDeviceHandle) == 1;
            return Unit.Registered(monitorDeviceHandle, sensorUnit ? DeviceKind.SensorUnit : DeviceKind.Tq580);
        }
    }
}
