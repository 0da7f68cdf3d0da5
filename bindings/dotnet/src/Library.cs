using System;
using System.Collections.Generic;
using System.Threading;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4
{
    /// <summary>The library's entry points: its version, the search for units, registration of monitor devices.</summary>
    public static class Library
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
        /// Searches for units and returns them in the library's order (monitor-channel units first),
        /// each with its transport, serial number and model name read once.
        /// Every search gives control of the earlier units back and makes their objects unusable.
        /// </summary>
        /// <param name="type">The transports to search.</param>
        /// <returns>The units found, possibly none.</returns>
        /// <exception cref="ArgumentOutOfRangeException">type is no <see cref="SearchType"/>.</exception>
        /// <exception cref="Vrdx4Exception">The search failed.</exception>
        public static UnitList Find(SearchType type = SearchType.All)
        {
            Checks.Defined("type", type);
            int generation = Interlocked.Increment(ref searchGeneration);
            int count = Vrdx4Exception.Check(NativeMethods.VRDX4_Find((int)type), nameof(NativeMethods.VRDX4_Find));
            ControlLedger.ForgetEarlierSearches();
            var units = new List<Unit>(count);
            for (int handle = 0; handle < count; ++handle) units.Add(Unit.Found(handle, generation));
            return new UnitList(units);
        }

        /// <summary>Whether the monitor-control library lists the device as a sensor unit or a TQ580 device.</summary>
        /// <param name="monitorDeviceHandle">The device's monitor-control handle.</param>
        /// <returns>True for a sensor unit or a TQ580 device.</returns>
        public static bool IsValidMonitorDevice(int monitorDeviceHandle)
        {
            return NativeMethods.VRDX4_ValidHandle(monitorDeviceHandle) == 1;
        }

        /// <summary>Registers a device that the caller knows by its monitor-control handle and returns it.</summary>
        /// <param name="monitorDeviceHandle">The device's monitor-control handle.</param>
        /// <returns>The registered device as a unit.</returns>
        /// <exception cref="AlreadyException">It is registered already (see <see cref="RegisteredUnit"/>).</exception>
        /// <exception cref="FailException">The monitor-control library lists no sensor unit or TQ580 device with this handle.</exception>
        public static Unit Register(int monitorDeviceHandle)
        {
            string function = nameof(NativeMethods.VRDX4_RegisterHandle);
            int result = NativeMethods.VRDX4_RegisterHandle(monitorDeviceHandle);
            string context = "monitor device " + monitorDeviceHandle;
            if (result == NativeConstants.VRDX4_ERR_FAIL)
            {
                throw new FailException(function, context, string.Format(
                    "The monitor-control library lists no sensor unit or TQ580 device with the handle {0}; " +
                    "check the handle (Library.IsValidMonitorDevice).", monitorDeviceHandle));
            }
            // 3: registered, but its sensor mode could not be read (the library then assumes 0).
            Vrdx4Exception.Check(result, function, context);
            Unit unit = RegisteredUnit(monitorDeviceHandle);
            if (unit == null) throw new InvalidOperationException("The library registered the device but does not list it.");
            return unit;
        }

        /// <summary>The registered device with this monitor-control handle, or null.</summary>
        /// <param name="monitorDeviceHandle">The device's monitor-control handle.</param>
        /// <returns>The unit, or null when no device with this handle is registered.</returns>
        public static Unit RegisteredUnit(int monitorDeviceHandle)
        {
            if (NativeMethods.VRDX4_GetHandleIndex(monitorDeviceHandle) < 0) return null;
            bool sensorUnit = NativeMethods.VRDX4_ValidVRDX4Handle(monitorDeviceHandle) == 1;
            return Unit.Registered(monitorDeviceHandle, sensorUnit ? DeviceKind.SensorUnit : DeviceKind.Tq580);
        }

        /// <summary>
        /// Whether the binding ends the process at SIGINT and SIGTERM after giving back open control
        /// (true by default). A host that handles these signals itself sets it to false before the
        /// first <see cref="Unit.TakeControl"/> and calls <see cref="GiveBackAllControl"/> on its way out.
        /// </summary>
        public static bool HandleExitSignals { get; set; } = true;

        /// <summary>
        /// Gives back the control that every open <see cref="UnitControl"/> of this process holds,
        /// as the exit hooks do; for a host's own exit paths that run no hook (see README).
        /// </summary>
        public static void GiveBackAllControl()
        {
            ControlLedger.GiveBackAll();
        }
    }

    /// <summary>The units of one search, in the library's order.</summary>
    public sealed class UnitList : IReadOnlyList<Unit>
    {
        readonly List<Unit> units;

        internal UnitList(List<Unit> units) { this.units = units; }

        /// <summary>The unit at this position.</summary>
        /// <param name="index">0 to Count - 1.</param>
        public Unit this[int index] { get { return units[index]; } }

        /// <summary>How many units the search found.</summary>
        public int Count { get { return units.Count; } }

        /// <summary>The unit with this serial number (as read at the search).</summary>
        /// <param name="serialNumber">The serial number, e.g. "A1B2C3D4".</param>
        /// <returns>The first unit with that serial number.</returns>
        /// <exception cref="KeyNotFoundException">No unit of the search has it.</exception>
        public Unit BySerial(string serialNumber)
        {
            foreach (Unit unit in units)
            {
                if (unit.SerialNumber == serialNumber) return unit;
            }
            throw new KeyNotFoundException(string.Format("No unit of the search has the serial number \"{0}\"; it found {1}.",
                serialNumber, units.Count == 0 ? "none" : string.Join(", ", units.ConvertAll(u => "\"" + u.SerialNumber + "\""))));
        }

        /// <summary>The units in order.</summary>
        /// <returns>An enumerator over the units.</returns>
        public IEnumerator<Unit> GetEnumerator() { return units.GetEnumerator(); }

        System.Collections.IEnumerator System.Collections.IEnumerable.GetEnumerator() { return GetEnumerator(); }
    }
}
