/**
 * @file VRDX4.h
 * libVRDX4: control of the "Vardo Orbit Probe Mk-II" sensor unit.
 *
 * Two families of plain C functions. VRDX4_* are the high-level calls: each claims the device's
 * busy flag and runs one or more device commands. VRDX4C_* run exactly one device command each and
 * take no busy flag. Every function returns a signed 32-bit result: 0 for success, a value with the
 * top bit set for failure (a monitor-channel transfer failure comes back as the monitor library's
 * own negative value).
 *
 * Each declaration carries its fixed export ordinal in a trailing comment. The comments are
 * Doxygen comments: scripts/docs builds the API reference from them, grouped by capability.
 */
#ifndef VRDX4_H
#define VRDX4_H

#include <stdint.h>

/**
 * Calling convention of every export: __stdcall on 32-bit Windows (what .NET P/Invoke, VB and
 * ctypes.WinDLL expect), the platform's default elsewhere.
 * @ingroup frame
 */
#if defined(_WIN32)
#define VRDX4_CALL __stdcall
#else
#define VRDX4_CALL
#endif

/**
 * Exports a function from the library: default visibility when the library itself is built on
 * POSIX, nothing for its users (on Windows the .def file fixes every export and its ordinal).
 * @ingroup frame
 */
#if defined(VRDX4_BUILD) && !defined(_WIN32)
#define VRDX4_API __attribute__((visibility("default")))
#else
#define VRDX4_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes. Every failure has the top bit set: a result below 0 is a failure, the monitor
 * library's own negative values included. */
/** @addtogroup results
 * @{ */
/** Success. */
#define VRDX4_OK ((int32_t)0)
/**
 * The command failed: a required pointer is null; the unit refused a serial exchange or did not
 * answer it within 30 s; the unit reported a write (or a TQ580 device a read) as failed, or did not
 * report it complete within 300 polls 100 ms apart; a call that runs several commands combines
 * their failures into it; an internal failure (nothing is thrown across the library boundary).
 * Each function says where else it arises.
 */
#define VRDX4_ERR_FAIL ((int32_t)0x80000000u)
/** An argument lies outside its range; nothing was sent. */
#define VRDX4_ERR_PARAM ((int32_t)0x80000001u)
/**
 * Already done: the library already holds the unit's control (the held PIN is reported), or the
 * monitor device handle is already registered.
 */
#define VRDX4_ERR_ALREADY ((int32_t)0x80000004u)
/**
 * Not available for this device: a command refused in the device's current sensor mode, or the
 * last-command status of a unit on a serial port. Nothing was sent.
 */
#define VRDX4_ERR_NOT_AVAILABLE ((int32_t)0x80000007u)
/** The device handle names no device (see ::VRDX4_DeviceHandle). */
#define VRDX4_ERR_HANDLE ((int32_t)0x8000000Au)
/**
 * Another call kept the device's busy flag claimed through 300 tries 200 ms apart (about 60 s);
 * nothing was sent and no output was touched.
 */
#define VRDX4_ERR_BUSY ((int32_t)0x8000000Cu)
/**
 * The write needs the unit's control, which the library does not hold (take it with
 * VRDX4_GetControl()); nothing was sent. Also: the unit issued PIN 0, granting no control.
 */
#define VRDX4_ERR_NO_CONTROL ((int32_t)0x8000000Eu)
/** @} */

/* VRDX4_GetCommunicationPath() results. */
/** @addtogroup frame
 * @{ */
/** VRDX4_GetCommunicationPath(): the device is reached through a monitor's control channel. */
#define VRDX4_PATH_MONITOR 1
/** VRDX4_GetCommunicationPath(): the device is a sensor unit on a serial port. */
#define VRDX4_PATH_SERIAL 2
/** VRDX4_GetCommunicationPath(): the handle names no device. */
#define VRDX4_PATH_NONE 3
/** @} */

/**
 * Device handle: names one device of the library's two tables.
 *
 * 0 to 999 name the units that the last VRDX4_Find() found, by position (monitor-channel units
 * first, then serial units by port number); 1000 and up name the devices registered with
 * VRDX4_RegisterHandle() by their monitor-control handle, 1000 being the first. Handles are positions
 * and change when the tables change: every VRDX4_Find() renumbers the found units, and when a
 * registration removes a vanished device every later registered device moves down by one. A handle
 * outside its table, a negative one included, names no device. The functions take a handle as a
 * plain int32_t argument named handle; this type says what it means.
 * @ingroup frame
 */
typedef int32_t VRDX4_DeviceHandle;

/**
 * Reference data of a data set's calibration record: 30 doubles (240 bytes).
 *
 * The reference XYZ commands and the XYZ count commands both take the whole record and touch only
 * their own half. Each value travels as 11-character decimal text (see @ref calib_data).
 * @ingroup calib_data
 */
typedef struct CalibReference {
    double refXyzForCalib[15];   /**< The 15 reference XYZ values of the calibration. */
    double xyzCountForCalib[15]; /**< The 15 XYZ count values of the calibration. */
} CalibReference;

/**
 * Reference data of the correction points: nine XYZ triples, then nine RGB triples; 54 doubles
 * (432 bytes).
 *
 * Triple k (elements 3k, 3k + 1 and 3k + 2 of each half) belongs to correction point k, whose own
 * value travels beside it in the separate array pointValues. The reference XYZ commands and the RGB
 * commands both take the whole record and touch only their own half.
 * @ingroup correction_points
 */
typedef struct CorrectionReference {
    double refXyzForCorrection[27]; /**< Reference X, Y and Z of each of the nine correction points. */
    double rgbForCorrection[27];    /**< R, G and B of each of the nine correction points. */
} CorrectionReference;

#ifdef __cplusplus
static_assert(sizeof(CalibReference) == 240, "CalibReference is 30 doubles");
static_assert(sizeof(CorrectionReference) == 432, "CorrectionReference is 54 doubles");
#else
_Static_assert(sizeof(CalibReference) == 240, "CalibReference is 30 doubles");
_Static_assert(sizeof(CorrectionReference) == 432, "CorrectionReference is 54 doubles");
#endif

/* ---- Library frame -------------------------------------------------------------------------- */

/**
 * Gives the library's version, one byte per component, most significant first.
 *
 * 0x01000009 is version 1.0.0.9. Needs no device and claims no busy flag.
 *
 * @par Ordinal 100
 *
 * @return The version number, 0x01000009. The call cannot fail.
 * @ingroup frame
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_LibVersion(void); /* @100 */

/**
 * Tells how a device handle's device is reached.
 *
 * Claims no busy flag and exchanges nothing with the device.
 *
 * @par Ordinal 102
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle), any value.
 * @return A path, not a result code:
 * @retval VRDX4_PATH_MONITOR 1: through a monitor's control channel (every registered device, and
 *                            units found there).
 * @retval VRDX4_PATH_SERIAL  2: a unit found on a serial port.
 * @retval VRDX4_PATH_NONE    3: the handle names no device.
 * @ingroup frame
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetCommunicationPath(int32_t handle); /* @102 */

/* ---- Device commands: last-command status ---------------------------------------------------- */

/**
 * Reads the unit's last-command status: which command it received last, whether that command has
 * completed, and whether it succeeded.
 *
 * The library polls this status itself after every write; an application may read it to follow a
 * command that it ran through a VRDX4C_* command. Device command, no busy flag. The status exists
 * on the monitor channel only.
 *
 * @par Ordinal 1010
 *
 * @param[in]  handle      Device handle (::VRDX4_DeviceHandle).
 * @param[out] lastCommand Code of the last command the unit received (0 to 255), or null. Set to 0
 *                         first, written on success.
 * @param[out] completed   1 when that command has completed, 0 while it still runs; or null. Set to
 *                         0 first, written on success.
 * @param[out] succeeded   1 when it succeeded, else 0; or null. Set to 0 first, written on success.
 * @return VRDX4_OK or a failure code; every output that is not null holds 0 after a failure.
 * @retval VRDX4_OK                the status was read.
 * @retval VRDX4_ERR_NOT_AVAILABLE the unit is on a serial port, which has no such status; nothing
 *                                 sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          a registered TQ580 device reported the read as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup last_command
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetResultLastCommand(int32_t handle, uint16_t *lastCommand,
                                                         int32_t *completed, int32_t *succeeded); /* @1010 */

/* ---- Discovery, registration, control, identity, sensor mode -------------------------------- */

/**
 * Searches for sensor units and rebuilds the table of found units (device handles 0, 1, ...).
 *
 * Search type 0 searches the monitor channel, then serial ports 0 to 4; 1 the monitor channel only;
 * 2 the serial ports only; any other type searches nothing. A device counts as a unit only when its
 * model name, trailing spaces removed, is exactly "Vardo Orbit Probe Mk-II". Monitor-channel units
 * take the first handles in the monitor library's order, then serial units by ascending port
 * number; a serial unit's port stays open while the unit is in the table. Each unit's sensor mode
 * is read into the library's cache (0 when it cannot be read).
 *
 * Before it searches, the call claims the busy flag of every known device, found and registered,
 * waiting for each as any high-level call does, then empties the table: units found before give
 * back the control that the library holds for them, their serial ports are closed, and their
 * handles lose their meaning, also for a type that searches nothing. Registered devices (handles
 * 1000 and up) stay as they are. A serial port on which nothing answers costs 500 ms. A port that
 * answers with bytes that make no reply to the model-name request (the rest of another host's
 * exchange, say) is let fall quiet and asked once more. Do not run VRDX4C_* commands or
 * VRDX4_RegisterHandle() while a search runs.
 *
 * @par Ordinal 101
 *
 * @param[in] searchType 0 monitor channel and serial ports, 1 monitor channel, 2 serial ports; any
 *                       other value searches nothing.
 * @return The number of units found, 0 or more (a count, not a result code). 0 also when some
 *         device's busy flag stayed claimed for about 60 s; the table is then left as it was.
 * @ingroup discovery
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_Find(int32_t searchType); /* @101 */

/**
 * Takes control of the unit: asks it for a control PIN, which every later write carries.
 *
 * Runs VRDX4C_AquireControlPIN() under the busy flag. A unit accepts writes from one controlling
 * party at a time; give control back with VRDX4_ReleaseControl(). When the library already holds
 * the unit's control nothing is sent and the held PIN is reported.
 *
 * @par Ordinal 103
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] pin    Receives the PIN issued (or already held), zero-extended to 32 bits, whatever
 *                    the result: 0 when none was issued or the read failed, untouched only on
 *                    VRDX4_ERR_BUSY. May be null.
 * @return VRDX4_OK when control is held now, else a failure code:
 * @retval VRDX4_OK             the unit issued a PIN; the library holds control.
 * @retval VRDX4_ERR_ALREADY    the library already held control; pin reports the held PIN; nothing
 *                              sent.
 * @retval VRDX4_ERR_NO_CONTROL the unit issued PIN 0: another party holds control; the library
 *                              holds none.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the serial exchange failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup control
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetControl(int32_t handle, int32_t *pin); /* @103 */

/**
 * Gives the unit's control back.
 *
 * Runs VRDX4C_ReturnControlPIN() under the busy flag. Afterwards every write returns
 * VRDX4_ERR_NO_CONTROL until control is taken again.
 *
 * @par Ordinal 104
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK when the library no longer holds control, else a failure code:
 * @retval VRDX4_OK             the unit took control back.
 * @retval VRDX4_ERR_NO_CONTROL the library did not hold control; nothing sent.
 * @retval VRDX4_ERR_FAIL       the handle names no device; or the unit reported the write as failed
 *                              or did not complete it within about 30 s, or the serial exchange
 *                              failed. The library still holds control.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value; the library still holds control.
 * @ingroup control
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_ReleaseControl(int32_t handle); /* @104 */

/**
 * Frees the unit's control whoever holds it; needs no PIN.
 *
 * Runs VRDX4C_ForceResetControlPIN() under the busy flag: the one write that the library sends
 * without holding control. Afterwards the library holds no control either.
 *
 * @par Ordinal 105
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK       the unit is free; the library holds no control.
 * @retval VRDX4_ERR_FAIL the handle names no device (nothing sent); or the unit reported the write
 *                        as failed or did not complete it within about 30 s, or the serial exchange
 *                        failed.
 * @retval VRDX4_ERR_BUSY another call kept the device busy for about 60 s; nothing done.
 * @retval other          a failed transfer on the monitor channel: the monitor library's own
 *                        negative value.
 * @ingroup control
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_ForceRelease(int32_t handle); /* @105 */

/**
 * Reads the unit's serial number and model name.
 *
 * serialNumber (9 bytes) and modelName (33 bytes) may each be null; both parts run, the first
 * failure is returned. Runs VRDX4C_GetSerialNumber() for a serialNumber buffer, then
 * VRDX4C_GetModelName() for a modelName buffer, under one busy flag; with both null nothing is
 * sent.
 *
 * @par Ordinal 200
 *
 * @param[in]  handle       Device handle (::VRDX4_DeviceHandle).
 * @param[out] serialNumber Buffer of at least 9 bytes, or null. On success the serial number, 8
 *                          characters as stored (trailing spaces kept) and a NUL; untouched on
 *                          failure.
 * @param[out] modelName    Buffer of at least 33 bytes, or null. On success the model name,
 *                          trailing spaces removed, NUL-terminated (at most 15 characters from a
 *                          TQ580 device); an empty text on failure.
 * @return VRDX4_OK or the first failure:
 * @retval VRDX4_OK         every part asked for was read (also when both buffers are null).
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup identity
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetSerialModel(int32_t handle, char *serialNumber, char *modelName); /* @200 */

/**
 * Reads the device's firmware version as two numbers.
 *
 * Runs VRDX4C_GetFirmVersion() under the busy flag. Either pointer may be null; the read takes
 * place even when both are.
 *
 * @par Ordinal 201
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] first  First version number, 0 to 65535, or null. Written only on success.
 * @param[out] second Second version number, 0 to 65535, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         the version was read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup identity
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetFirmVersion(int32_t handle, int32_t *first, int32_t *second); /* @201 */

/**
 * Sets the device's sensor mode, 0 or 1, and the library's cached copy of it.
 *
 * Runs VRDX4C_SetSensorMode() under the busy flag. Several commands are refused in one of the two
 * modes (see @ref sensor_mode). A TQ580 device is given 3000 ms after every mode write, whatever
 * its result.
 *
 * @par Ordinal 203
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] mode   0 or 1.
 * @return VRDX4_OK or a failure code; the cache changes only on VRDX4_OK:
 * @retval VRDX4_OK             the mode was written.
 * @retval VRDX4_ERR_PARAM      mode is neither 0 nor 1; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the device is a sensor unit and the library does not hold its
 *                              control; nothing sent. (A TQ580 device needs no control.)
 * @retval VRDX4_ERR_HANDLE     the handle names no device (after the 3000 ms pause).
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup sensor_mode
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetSensorMode(int32_t handle, int32_t mode); /* @203 */

/**
 * Reads the device's sensor mode, 0 or 1.
 *
 * Runs VRDX4C_GetSensorMode() under the busy flag. Asks the device; the library's cached copy is
 * not changed.
 *
 * @par Ordinal 204
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] mode   Must not be null. Set to 0 first; on success 1 when the device's mode byte is
 *                    not 0, else 0.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         the mode was read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   mode is null (nothing sent); or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup sensor_mode
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetSensorMode(int32_t handle, int32_t *mode); /* @204 */

/**
 * Writes the unit's serial number and model name.
 *
 * Either text may be null: a serial number of up to 8, a model name of up to 32 characters
 * (16 on a TQ580 device). Runs VRDX4C_SetSerialNumber() for a serial number, then
 * VRDX4C_SetModelName() for a model name, under one busy flag; both parts run, the first failure is
 * returned; with both null nothing is sent. Longer texts are cut to their field.
 *
 * When the read of a TQ580 device's identity record fails, its result is returned and nothing is
 * written.
 *
 * @par Ordinal 205
 *
 * @param[in] handle       Device handle (::VRDX4_DeviceHandle).
 * @param[in] serialNumber NUL-terminated serial number, or null to leave it.
 * @param[in] modelName    NUL-terminated model name, or null to leave it.
 * @return VRDX4_OK or the first failure:
 * @retval VRDX4_OK             every part given was written (also when both are null).
 * @retval VRDX4_ERR_NO_CONTROL the device is a sensor unit and the library does not hold its
 *                              control; nothing sent. (A TQ580 device needs no control.)
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup identity
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetSerialModel(int32_t handle, const char *serialNumber,
                                                  const char *modelName); /* @205 */

/**
 * Reads the device's model name.
 *
 * Device command, no busy flag. From a sensor unit the 32-character name field, from a TQ580 device
 * the first 15 characters of its 16-character field; trailing spaces are removed after a successful
 * read.
 *
 * @par Ordinal 1000
 *
 * @param[in]  handle    Device handle (::VRDX4_DeviceHandle).
 * @param[out] modelName Buffer of at least 33 bytes; must not be null. On success the name,
 *                       NUL-terminated, trailing spaces removed; after a failed read an empty text.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         the name was read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   modelName is null (nothing sent); or the serial exchange failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup identity
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetModelName(int32_t handle, char *modelName); /* @1000 */

/**
 * Writes the device's model name.
 *
 * Device command, no busy flag. A sensor unit stores up to 32 characters, NUL-filled; it needs the
 * unit's control and waits for the unit to complete the write. A TQ580 device stores up to 16
 * characters, space-padded, in its identity record, which the command reads, changes and writes
 * back without control (the stored serial number is kept).
 *
 * When the read of a TQ580 device's identity record fails, its result is returned and nothing is
 * written.
 *
 * @par Ordinal 1001
 *
 * @param[in] handle    Device handle (::VRDX4_DeviceHandle).
 * @param[in] modelName NUL-terminated model name; must not be null. Characters beyond the field are
 *                      not sent.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the name was written.
 * @retval VRDX4_ERR_NO_CONTROL a sensor unit, and the library does not hold its control; nothing
 *                              sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       modelName is null (nothing sent); or the unit reported the write as
 *                              failed or did not complete it within about 30 s, or the serial
 *                              exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup identity
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetModelName(int32_t handle, const char *modelName); /* @1001 */

/**
 * Reads the device's serial number.
 *
 * Device command, no busy flag. The 8 characters as stored, trailing spaces kept.
 *
 * @par Ordinal 1002
 *
 * @param[in]  handle       Device handle (::VRDX4_DeviceHandle).
 * @param[out] serialNumber Buffer of at least 9 bytes; must not be null. On success the 8
 *                          characters and a NUL; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         the serial number was read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   serialNumber is null (nothing sent); or the serial exchange failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup identity
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetSerialNumber(int32_t handle, char *serialNumber); /* @1002 */

/**
 * Writes the device's serial number.
 *
 * Device command, no busy flag. Up to 8 characters: NUL-filled on a sensor unit, which needs its
 * control and completes the write; space-padded on a TQ580 device, whose identity record is read,
 * changed and written back without control (the stored model name is kept).
 *
 * When the read of a TQ580 device's identity record fails, its result is returned and nothing is
 * written.
 *
 * @par Ordinal 1003
 *
 * @param[in] handle       Device handle (::VRDX4_DeviceHandle).
 * @param[in] serialNumber NUL-terminated serial number; must not be null. Characters after the
 *                         eighth are not sent.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the serial number was written.
 * @retval VRDX4_ERR_NO_CONTROL a sensor unit, and the library does not hold its control; nothing
 *                              sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       serialNumber is null (nothing sent); or the unit reported the write
 *                              as failed or did not complete it within about 30 s, or the serial
 *                              exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup identity
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetSerialNumber(int32_t handle, const char *serialNumber); /* @1003 */

/**
 * Reads the device's firmware version as two numbers.
 *
 * Device command, no busy flag. Either pointer may be null; the read takes place even when both
 * are. The numbers are passed on as the device gives them.
 *
 * @par Ordinal 1004
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] first  First version number, 0 to 65535, or null. Written only on success.
 * @param[out] second Second version number, 0 to 65535, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         the version was read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup identity
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFirmVersion(int32_t handle, int32_t *first, int32_t *second); /* @1004 */

/**
 * Asks the unit for a control PIN and keeps it: the library then holds the unit's control.
 *
 * Device command, no busy flag. When the library already holds a PIN nothing is sent and the held
 * PIN is reported. (The name's spelling is fixed by the export table.)
 *
 * @par Ordinal 1011
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] pin    The PIN issued (0 when the unit granted none), or the PIN already held; or
 *                    null. Untouched when the read fails.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the unit issued a PIN; the library holds control.
 * @retval VRDX4_ERR_ALREADY    the library already held control; pin reports the held PIN; nothing
 *                              sent.
 * @retval VRDX4_ERR_NO_CONTROL the unit issued PIN 0; the library holds no control.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup control
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_AquireControlPIN(int32_t handle, uint16_t *pin); /* @1011 */

/**
 * Gives the unit's control back with the held PIN.
 *
 * Device command, no busy flag. The library forgets the PIN only when the unit took it back.
 *
 * @par Ordinal 1012
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the unit took control back.
 * @retval VRDX4_ERR_NO_CONTROL the library did not hold control; nothing sent.
 * @retval VRDX4_ERR_FAIL       the handle names no device; or the unit reported the write as failed
 *                              or did not complete it within about 30 s, or the serial exchange
 *                              failed. The library still holds control.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value; the library still holds control.
 * @ingroup control
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_ReturnControlPIN(int32_t handle); /* @1012 */

/**
 * Frees the unit's control whoever holds it; needs no PIN.
 *
 * Device command, no busy flag. The one write that the library sends without holding control; on
 * success the library holds none either.
 *
 * @par Ordinal 1013
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK       the unit is free.
 * @retval VRDX4_ERR_FAIL the handle names no device (nothing sent); or the unit reported the write
 *                        as failed or did not complete it within about 30 s, or the serial exchange
 *                        failed.
 * @retval other          a failed transfer on the monitor channel: the monitor library's own
 *                        negative value.
 * @ingroup control
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_ForceResetControlPIN(int32_t handle); /* @1013 */

/**
 * Reads the device's sensor mode, 0 or 1.
 *
 * Device command, no busy flag. Asks the device; the library's cached copy, which the mode-gated
 * commands consult, is not changed.
 *
 * @par Ordinal 1200
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] mode   Must not be null. Set to 0 first; on success 1 when the device's mode byte is
 *                    not 0, else 0.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         the mode was read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   mode is null (nothing sent); or the serial exchange failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup sensor_mode
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetSensorMode(int32_t handle, int32_t *mode); /* @1200 */

/**
 * Sets the device's sensor mode, 0 or 1, and on success the library's cached copy of it.
 *
 * Device command, no busy flag. A sensor unit needs its control and completes the write; a TQ580
 * device takes a raw write without control and is then given 3000 ms, whatever the result. The
 * mode-gated commands follow the new mode at once.
 *
 * @par Ordinal 1201
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] mode   0 or 1.
 * @return VRDX4_OK or a failure code; the cache changes only on VRDX4_OK:
 * @retval VRDX4_OK             the mode was written.
 * @retval VRDX4_ERR_PARAM      mode is neither 0 nor 1; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL a sensor unit, and the library does not hold its control; nothing
 *                              sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device (after the 3000 ms pause).
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup sensor_mode
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetSensorMode(int32_t handle, int32_t mode); /* @1201 */

/**
 * Gives the device handle under which a monitor device is registered.
 *
 * Claims no busy flag. Only registered devices are searched, not the units that VRDX4_Find() found.
 *
 * @par Ordinal 2000
 *
 * @param[in] monitorDeviceHandle The monitor library's handle of the device.
 * @return The device handle (1000 and up) of the registered device, or -1 when that monitor device
 *         is not registered.
 * @ingroup discovery
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHandleIndex(int32_t monitorDeviceHandle); /* @2000 */

/**
 * Tells whether a monitor device is a sensor unit or a TQ580 device, either of which can be
 * registered.
 *
 * Claims no busy flag. Runs VRDX4_ValidVRDX4Handle(), then VRDX4_ValidTQ580Handle().
 *
 * @par Ordinal 2001
 *
 * @param[in] monitorDeviceHandle The monitor library's handle of the device.
 * @return 1 if either test gives 1, else 0.
 * @ingroup discovery
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_ValidHandle(int32_t monitorDeviceHandle); /* @2001 */

/**
 * Tells whether a monitor device is a sensor unit.
 *
 * Claims no busy flag. The device must be listed by the monitor library now, and its model name,
 * read straight through the monitor library with trailing spaces removed, must be exactly "Vardo
 * Orbit Probe Mk-II".
 *
 * @par Ordinal 2002
 *
 * @param[in] monitorDeviceHandle The monitor library's handle of the device.
 * @return 1 for a sensor unit, else 0 (also when the device is not listed or cannot be read).
 * @ingroup discovery
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_ValidVRDX4Handle(int32_t monitorDeviceHandle); /* @2002 */

/**
 * Tells whether a monitor device is a TQ580 device.
 *
 * Claims no busy flag. The device must be listed by the monitor library now and report the TQ580
 * capability bit.
 *
 * @par Ordinal 2003
 *
 * @param[in] monitorDeviceHandle The monitor library's handle of the device.
 * @return 1 for a TQ580 device, else 0 (also when the device is not listed or cannot be read).
 * @ingroup discovery
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_ValidTQ580Handle(int32_t monitorDeviceHandle); /* @2003 */

/**
 * Registers a monitor device by its monitor-control handle, so that the library's calls can work on
 * it.
 *
 * Claims no busy flag. The device must be a sensor unit or a TQ580 device (a device that is both
 * counts as a sensor unit). Registered devices that the monitor library no longer lists are removed
 * first, without giving their control back; every registered device after a removed one moves down
 * one handle. The new device is appended, and its sensor mode is read into the library's cache.
 * Learn the new handle with VRDX4_GetHandleIndex(). Do not call this while another call uses a
 * registered device, or during VRDX4_Find().
 *
 * @par Ordinal 2004
 *
 * @param[in] monitorDeviceHandle The monitor library's handle of the device.
 * @return VRDX4_OK, 3, or a failure code:
 * @retval VRDX4_OK          the device was registered.
 * @retval 3                 the device was registered, but its sensor mode could not be read
 *                           (cached as 0).
 * @retval VRDX4_ERR_ALREADY that monitor device is already registered; nothing changed.
 * @retval VRDX4_ERR_FAIL    the device is not listed, cannot be read, or is neither a sensor unit
 *                           nor a TQ580 device; nothing registered.
 * @ingroup discovery
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_RegisterHandle(int32_t monitorDeviceHandle); /* @2004 */

/* ---- Illuminance, presence, reset and EEPROM -------------------------------------------------- */

/**
 * Resets one of the unit's five targets, 0 to 4.
 *
 * Runs VRDX4C_EachReset() under the busy flag. What each target resets is the unit's matter.
 *
 * @par Ordinal 202
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] target Reset target, 0 to 4.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the unit completed the reset.
 * @retval VRDX4_ERR_PARAM      target lies outside 0 to 4; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup reset_eeprom
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_Reset(int32_t handle, int32_t target); /* @202 */

/**
 * Measures the front illuminance sensor in lux.
 *
 * Runs VRDX4C_StartFrontIlluminanceMeasureLux() and, only when that succeeded,
 * VRDX4C_GetFrontIlluminanceResultLux(), under one busy flag. The unit gives an integer part and
 * hundredths, so the value lies from 0.0 to 65535 + 655.35. The start is a write and needs the
 * unit's control.
 *
 * @par Ordinal 300
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] lux    Must not be null. Set to 0.0 first; the illuminance in lux on success; 0.0
 *                    when the start or the read fails.
 * @return VRDX4_OK or the failure of the start or the read:
 * @retval VRDX4_OK             measured.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_FAIL       lux is null (nothing sent); the handle names no device; or the unit
 *                              did not complete the start within about 30 s; or a serial exchange
 *                              failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureFrontIlluminanceByLux(int32_t handle, double *lux); /* @300 */

/**
 * Measures the upper illuminance sensor in lux.
 *
 * Runs VRDX4C_StartUpperIlluminanceMeasureLux() and, only when that succeeded,
 * VRDX4C_GetUpperIlluminanceResultLux(), under one busy flag. The value lies from 0.0 to 65535 +
 * 655.35. The start is a write and needs the unit's control.
 *
 * @par Ordinal 301
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] lux    Must not be null. Set to 0.0 first; the illuminance in lux on success; 0.0
 *                    when the start or the read fails.
 * @return VRDX4_OK or the failure of the start or the read:
 * @retval VRDX4_OK             measured.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_FAIL       lux is null (nothing sent); the handle names no device; or the unit
 *                              did not complete the start within about 30 s; or a serial exchange
 *                              failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureUpperIlluminanceByLux(int32_t handle, double *lux); /* @301 */

/**
 * Measures the front illuminance sensor's voltage reading.
 *
 * Runs VRDX4C_StartFrontIlluminanceMeasureVolt() and, only when that succeeded,
 * VRDX4C_GetFrontIlluminanceResultVolt(), under one busy flag. The reading is the unit's 16-bit
 * number, unscaled. The start is a write and needs the unit's control.
 *
 * @par Ordinal 302
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] volt   Must not be null. Set to 0 first; the reading, 0 to 65535, on success; 0 when
 *                    the start or the read fails.
 * @return VRDX4_OK or the failure of the start or the read:
 * @retval VRDX4_OK             measured.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_FAIL       volt is null (nothing sent); the handle names no device; or the unit
 *                              did not complete the start within about 30 s; or a serial exchange
 *                              failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureFrontIlluminanceByVolt(int32_t handle, uint32_t *volt); /* @302 */

/**
 * Measures the upper illuminance sensor's voltage reading.
 *
 * Runs VRDX4C_StartUpperIlluminanceMeasureVolt() and, only when that succeeded,
 * VRDX4C_GetUpperIlluminanceResultVolt(), under one busy flag. The reading is the unit's 16-bit
 * number, unscaled. The start is a write and needs the unit's control.
 *
 * @par Ordinal 303
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] volt   Must not be null. Set to 0 first; the reading, 0 to 65535, on success; 0 when
 *                    the start or the read fails.
 * @return VRDX4_OK or the failure of the start or the read:
 * @retval VRDX4_OK             measured.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_FAIL       volt is null (nothing sent); the handle names no device; or the unit
 *                              did not complete the start within about 30 s; or a serial exchange
 *                              failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureUpperIlluminanceByVolt(int32_t handle, uint32_t *volt); /* @303 */

/**
 * Writes one correction point of the front illuminance sensor: an illuminance and the voltage
 * reading that belongs to it.
 *
 * Needs sensor mode 1 and the unit's control. The values are checked first, then range and level
 * pick the point: range 0 (Low set) or 1 (Full set); level 0 Low, 1 Middle, 2 High. Runs the
 * point's write command (VRDX4C_SetFrontIlluminanceSensorCorrectionLowLow() to ...FullHigh) under
 * the busy flag. The illuminance is stored as integer part and hundredths, rounded to the nearest
 * hundredth.
 *
 * @par Ordinal 304
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] range  0 Low set, 1 Full set.
 * @param[in] level  0 Low, 1 Middle, 2 High.
 * @param[in] lux    Illuminance, 0.0 to 4000.0 lux.
 * @param[in] volt   Voltage reading, 0 to 1023.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                the point was written.
 * @retval VRDX4_ERR_PARAM         lux lies outside 0.0 to 4000.0 or is not a number, or volt is
 *                                 above 1023; nothing sent.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          range or level outside its values (nothing sent); or the unit
 *                                 reported the write as failed or did not complete it within about
 *                                 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetFrontIlluminanceSensorCorrection(int32_t handle, int32_t range, int32_t level,
                                                                       double lux, uint32_t volt); /* @304 */

/**
 * Reads one correction point of the front illuminance sensor.
 *
 * Needs sensor mode 1. Range and level pick the point: range 0 (Low set) or 1 (Full set); level 0
 * Low, 1 Middle, 2 High. Runs the point's read command under the busy flag. Getter outputs may be
 * null and are written only on success.
 *
 * @par Ordinal 305
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[in]  range  0 Low set, 1 Full set.
 * @param[in]  level  0 Low, 1 Middle, 2 High.
 * @param[out] lux    The point's illuminance in lux (integer part plus hundredths), or null.
 *                    Written only on success.
 * @param[out] volt   The point's voltage reading, 0 to 65535, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                the point was read (also with both outputs null).
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          range or level outside its values (nothing sent); or the serial
 *                                 exchange failed, or a TQ580 device reported the read as failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetFrontIlluminanceSensorCorrection(int32_t handle, int32_t range, int32_t level,
                                                                       double *lux, uint32_t *volt); /* @305 */

/**
 * Writes one correction point of the upper illuminance sensor: an illuminance and the voltage
 * reading that belongs to it.
 *
 * Needs sensor mode 1 and the unit's control. The values are checked first, then the level picks
 * the point: 0 Low, 1 Middle, 2 High. Runs the point's write command
 * (VRDX4C_SetUpperIlluminanceSensorCorrectionLow(), ...Middle or ...High) under the busy flag.
 *
 * @par Ordinal 306
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] level  0 Low, 1 Middle, 2 High.
 * @param[in] lux    Illuminance, 0.0 to 4000.0 lux.
 * @param[in] volt   Voltage reading, 0 to 1023.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                the point was written.
 * @retval VRDX4_ERR_PARAM         lux lies outside 0.0 to 4000.0 or is not a number, or volt is
 *                                 above 1023 (checked before the level); nothing sent.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          level outside 0 to 2 (nothing sent); or the unit reported the
 *                                 write as failed or did not complete it within about 30 s, or the
 *                                 serial exchange failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetUpperIlluminanceSensorCorrection(int32_t handle, int32_t level, double lux,
                                                                       uint32_t volt); /* @306 */

/**
 * Reads one correction point of the upper illuminance sensor.
 *
 * Needs sensor mode 1. The level picks the point: 0 Low, 1 Middle, 2 High. Runs the point's read
 * command under the busy flag. Unlike the front getter, a bad level is VRDX4_ERR_PARAM here.
 *
 * @par Ordinal 307
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[in]  level  0 Low, 1 Middle, 2 High.
 * @param[out] lux    The point's illuminance in lux, or null. Written only on success.
 * @param[out] volt   The point's voltage reading, 0 to 65535, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                the point was read (also with both outputs null).
 * @retval VRDX4_ERR_PARAM         level outside 0 to 2; nothing sent.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the serial exchange failed, or a TQ580 device reported the read
 *                                 as failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetUpperIlluminanceSensorCorrection(int32_t handle, int32_t level, double *lux,
                                                                       uint32_t *volt); /* @307 */

/**
 * Sets the front illuminance sensor's range, 0 or 1.
 *
 * Runs VRDX4C_SetFrontIlluminanceSensorRange() under the busy flag. What the two ranges mean is the
 * unit's matter; the correction points have a Low set for range 0 and a Full set for range 1.
 *
 * @par Ordinal 308
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] range  0 or 1.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the range was written.
 * @retval VRDX4_ERR_PARAM      range is neither 0 nor 1; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetFrontIlluminanceSensorRange(int32_t handle, int32_t range); /* @308 */

/**
 * Reads the front illuminance sensor's range, 0 or 1.
 *
 * Runs VRDX4C_GetFrontIlluminanceSensorRange() under the busy flag. The getter's output may be
 * null; the read takes place all the same.
 *
 * @par Ordinal 309
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] range  On success 1 when the unit's range byte is not 0, else 0; or null. Untouched
 *                    on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         the range was read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetFrontIlluminanceSensorRange(int32_t handle, int32_t *range); /* @309 */

/**
 * Switches the presence sensor on or off.
 *
 * Runs VRDX4C_SetHumanDetectOnOff() under the busy flag. Refused in sensor mode 1.
 *
 * @par Ordinal 400
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] flag   1 on, 0 off.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 1; nothing sent.
 * @retval VRDX4_ERR_PARAM         flag is neither 0 nor 1; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectOnOff(int32_t handle, int32_t flag); /* @400 */

/**
 * Reads whether the presence sensor is on.
 *
 * Runs VRDX4C_GetHumanDetectOnOff() under the busy flag. Refused in sensor mode 1.
 *
 * @par Ordinal 401
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] flag   Must not be null. Set to 0 first; on success 1 when on, 0 when off.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 1; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          flag is null (nothing sent); or the serial exchange failed, or a
 *                                 TQ580 device reported the read as failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectOnOff(int32_t handle, int32_t *flag); /* @401 */

/**
 * Sets the presence sensor's detection mode, 0 to 3.
 *
 * Runs VRDX4C_SetHumanDetectMode() under the busy flag. Refused in sensor mode 1. Modes other than
 * 1 to 3 are sent as 0, without an error.
 *
 * @par Ordinal 402
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] mode   Detection mode, 0 to 3; any other value means 0.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 1; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectMode(int32_t handle, int32_t mode); /* @402 */

/**
 * Reads the presence sensor's detection mode, 0 to 3.
 *
 * Runs VRDX4C_GetHumanDetectMode() under the busy flag. Refused in sensor mode 1.
 *
 * @par Ordinal 403
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] mode   Must not be null. Set to 0 first; on success the mode 0 to 3 (a reply outside
 *                    that range reads as 0).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 1; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          mode is null (nothing sent); or the serial exchange failed, or a
 *                                 TQ580 device reported the read as failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectMode(int32_t handle, int32_t *mode); /* @403 */

/**
 * Reads the presence sensor's detection status, 0 to 3.
 *
 * Runs VRDX4C_GetHumanDetectStatus() under the busy flag. Refused in sensor mode 1. What the
 * statuses mean is the unit's matter.
 *
 * @par Ordinal 404
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] status Must not be null. Set to 0xFFFF first; on success the status 0 to 3, or 0xFFFF
 *                    for any other reply.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 1; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          status is null (nothing sent); or the serial exchange failed, or
 *                                 a TQ580 device reported the read as failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectStatus(int32_t handle, int32_t *status); /* @404 */

/**
 * Measures the presence sensor's voltage reading.
 *
 * Needs sensor mode 1. Runs VRDX4C_StartHumanDetectMeasureVolt() and, only when that succeeded,
 * VRDX4C_GetHumanDetectResultVolt(), under one busy flag. The start is a write and needs the unit's
 * control.
 *
 * @par Ordinal 405
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] volt   Must not be null. Set to 0 first; the reading, 0 to 65535, on success; 0 when
 *                    the start or the read fails.
 * @return VRDX4_OK or the failure of the start or the read:
 * @retval VRDX4_OK                measured.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_FAIL          volt is null (nothing sent); the handle names no device; or the
 *                                 unit did not complete the start within about 30 s; or a serial
 *                                 exchange failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureHumanDetectVolt(int32_t handle, uint32_t *volt); /* @405 */

/**
 * Measures the presence sensor's distance.
 *
 * Needs sensor mode 1. Runs VRDX4C_StartHumanDetectMeasureDistance() and, only when that succeeded,
 * VRDX4C_GetHumanDetectResultDistance(), under one busy flag. The distance is the unit's 16-bit
 * number, unscaled. The start is a write and needs the unit's control.
 *
 * @par Ordinal 406
 *
 * @param[in]  handle   Device handle (::VRDX4_DeviceHandle).
 * @param[out] distance Must not be null. Set to 0 first; the distance, 0 to 65535, on success; 0
 *                      when the start or the read fails.
 * @return VRDX4_OK or the failure of the start or the read:
 * @retval VRDX4_OK                measured.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_FAIL          distance is null (nothing sent); the handle names no device; or
 *                                 the unit did not complete the start within about 30 s; or a
 *                                 serial exchange failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureHumanDetectDistance(int32_t handle, uint32_t *distance); /* @406 */

/**
 * Writes one of the presence sensor's two correction records, Short or Long.
 *
 * Needs sensor mode 1 and the unit's control. The values are checked first, then the kind picks the
 * record and VRDX4C_SetHumanDetectCorrectionShort() or VRDX4C_SetHumanDetectCorrectionLong() runs
 * under the busy flag.
 *
 * @par Ordinal 407
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] kind   0 Short, 1 Long.
 * @param[in] first  First value, 0 to 65535.
 * @param[in] second Second value, 0 to 1023.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_PARAM         first above 65535 or second above 1023; nothing sent.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          kind is neither 0 nor 1 (nothing sent); or the unit reported the
 *                                 write as failed or did not complete it within about 30 s, or the
 *                                 serial exchange failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectCorrectionData(int32_t handle, int32_t kind, uint32_t first,
                                                                uint32_t second); /* @407 */

/**
 * Reads one of the presence sensor's two correction records, Short or Long.
 *
 * Needs sensor mode 1. Runs VRDX4C_GetHumanDetectCorrectionShort() or
 * VRDX4C_GetHumanDetectCorrectionLong() under the busy flag. Outputs may be null and are written
 * only on success.
 *
 * @par Ordinal 408
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[in]  kind   0 Short, 1 Long.
 * @param[out] first  First value, 0 to 65535, or null. Written only on success.
 * @param[out] second Second value, 0 to 65535, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read (also with both outputs null).
 * @retval VRDX4_ERR_PARAM         kind is neither 0 nor 1; nothing sent.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the serial exchange failed, or a TQ580 device reported the read
 *                                 as failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectCorrectionData(int32_t handle, int32_t kind, uint32_t *first,
                                                                uint32_t *second); /* @408 */

/**
 * Resets one of the unit's five targets, 0 to 4.
 *
 * Device command, no busy flag. Needs the unit's control and waits for the unit to complete the
 * reset.
 *
 * @par Ordinal 1005
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] target Reset target, 0 to 4.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the unit completed the reset.
 * @retval VRDX4_ERR_PARAM      target lies outside 0 to 4 (checked before the handle); nothing
 *                              sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup reset_eeprom
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_EachReset(int32_t handle, int32_t target); /* @1005 */

/**
 * Reads the unit's EEPROM address register.
 *
 * Device command, no busy flag. The address register selects the EEPROM word that
 * VRDX4C_GetEEPROMData() and VRDX4C_SetEEPROMData() reach; the library keeps no EEPROM state of its
 * own.
 *
 * @par Ordinal 1006
 *
 * @param[in]  handle  Device handle (::VRDX4_DeviceHandle).
 * @param[out] address Must not be null. Set to 0 first; the address on success; 0 on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   address is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup reset_eeprom
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetEEPROMAddress(int32_t handle, uint16_t *address); /* @1006 */

/**
 * Sets the unit's EEPROM address register.
 *
 * Device command, no busy flag. Needs the unit's control. Whether the unit moves the address on
 * after a data access is the unit's matter.
 *
 * @par Ordinal 1007
 *
 * @param[in] handle  Device handle (::VRDX4_DeviceHandle).
 * @param[in] address EEPROM word address, 0 to 65535.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup reset_eeprom
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetEEPROMAddress(int32_t handle, uint16_t address); /* @1007 */

/**
 * Reads the EEPROM word at the unit's current EEPROM address.
 *
 * Device command, no busy flag.
 *
 * @par Ordinal 1008
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] data   Must not be null. Set to 0 first; the 16-bit word on success; 0 on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   data is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup reset_eeprom
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetEEPROMData(int32_t handle, uint16_t *data); /* @1008 */

/**
 * Writes the EEPROM word at the unit's current EEPROM address.
 *
 * Device command, no busy flag. Needs the unit's control.
 *
 * @par Ordinal 1009
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] data   The 16-bit word.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup reset_eeprom
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetEEPROMData(int32_t handle, uint16_t data); /* @1009 */

/**
 * Reads the front illuminance sensor's range, 0 or 1.
 *
 * Device command, no busy flag. The range getter's output may be null; the read takes place all the
 * same.
 *
 * @par Ordinal 1014
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] range  On success 1 when the unit's range byte is not 0, else 0; or null. Untouched
 *                    on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorRange(int32_t handle, int32_t *range); /* @1014 */

/**
 * Sets the front illuminance sensor's range, 0 or 1.
 *
 * Device command, no busy flag. Needs the unit's control.
 *
 * @par Ordinal 1015
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] range  0 or 1.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      range is neither 0 nor 1 (checked before the handle); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorRange(int32_t handle, int32_t range); /* @1015 */

/**
 * Starts a measurement of the front illuminance sensor in lux.
 *
 * Device command, no busy flag. A write: needs the unit's control and waits for the unit to
 * complete it; read the result with VRDX4C_GetFrontIlluminanceResultLux() (the library adds no wait
 * between the two).
 *
 * @par Ordinal 1016
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the measurement was started and completed.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_FAIL       the handle names no device (nothing sent); or the unit reported the
 *                              write as failed or did not complete it within about 30 s, or the
 *                              serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartFrontIlluminanceMeasureLux(int32_t handle); /* @1016 */

/**
 * Reads the result of the front sensor's lux measurement.
 *
 * Device command, no busy flag. The unit gives an integer part and hundredths, so the value lies
 * from 0.0 to 65535 + 655.35.
 *
 * @par Ordinal 1017
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] lux    Must not be null. Set to 0.0 first; the illuminance in lux on success; 0.0 on
 *                    failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   lux is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceResultLux(int32_t handle, double *lux); /* @1017 */

/**
 * Starts a measurement of the upper illuminance sensor in lux.
 *
 * Device command, no busy flag. A write: needs the unit's control and waits for the unit to
 * complete it; read the result with VRDX4C_GetUpperIlluminanceResultLux().
 *
 * @par Ordinal 1018
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the measurement was started and completed.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_FAIL       the handle names no device (nothing sent); or the unit reported the
 *                              write as failed or did not complete it within about 30 s, or the
 *                              serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartUpperIlluminanceMeasureLux(int32_t handle); /* @1018 */

/**
 * Reads the result of the upper sensor's lux measurement.
 *
 * Device command, no busy flag. The value lies from 0.0 to 65535 + 655.35.
 *
 * @par Ordinal 1019
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] lux    Must not be null. Set to 0.0 first; the illuminance in lux on success; 0.0 on
 *                    failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   lux is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceResultLux(int32_t handle, double *lux); /* @1019 */

/**
 * Starts a measurement of the front illuminance sensor's voltage reading.
 *
 * Device command, no busy flag. A write: needs the unit's control and waits for the unit to
 * complete it; read the result with VRDX4C_GetFrontIlluminanceResultVolt().
 *
 * @par Ordinal 1020
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the measurement was started and completed.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_FAIL       the handle names no device (nothing sent); or the unit reported the
 *                              write as failed or did not complete it within about 30 s, or the
 *                              serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartFrontIlluminanceMeasureVolt(int32_t handle); /* @1020 */

/**
 * Reads the result of the front sensor's voltage measurement.
 *
 * Device command, no busy flag. The reading is the unit's 16-bit number, unscaled.
 *
 * @par Ordinal 1021
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] volt   Must not be null. Set to 0 first; the reading on success; 0 on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   volt is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceResultVolt(int32_t handle, uint16_t *volt); /* @1021 */

/**
 * Starts a measurement of the upper illuminance sensor's voltage reading.
 *
 * Device command, no busy flag. A write: needs the unit's control and waits for the unit to
 * complete it; read the result with VRDX4C_GetUpperIlluminanceResultVolt().
 *
 * @par Ordinal 1022
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the measurement was started and completed.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_FAIL       the handle names no device (nothing sent); or the unit reported the
 *                              write as failed or did not complete it within about 30 s, or the
 *                              serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartUpperIlluminanceMeasureVolt(int32_t handle); /* @1022 */

/**
 * Reads the result of the upper sensor's voltage measurement.
 *
 * Device command, no busy flag. The reading is the unit's 16-bit number, unscaled.
 *
 * @par Ordinal 1023
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] volt   Must not be null. Set to 0 first; the reading on success; 0 on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   volt is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup illuminance
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceResultVolt(int32_t handle, uint16_t *volt); /* @1023 */

/**
 * Reads whether the presence sensor is on.
 *
 * Device command, no busy flag. Refused in sensor mode 1 (checked first).
 *
 * @par Ordinal 1024
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] flag   Must not be null. Set to 0 first; on success 1 when on, 0 when off.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 1; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          flag is null (nothing sent); or the serial exchange failed, or a
 *                                 TQ580 device reported the read as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectOnOff(int32_t handle, int32_t *flag); /* @1024 */

/**
 * Switches the presence sensor on or off.
 *
 * Device command, no busy flag. Refused in sensor mode 1; needs the unit's control.
 *
 * @par Ordinal 1025
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] flag   1 on, 0 off.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 1; nothing sent.
 * @retval VRDX4_ERR_PARAM         flag is neither 0 nor 1; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectOnOff(int32_t handle, int32_t flag); /* @1025 */

/**
 * Reads the presence sensor's detection status, 0 to 3.
 *
 * Device command, no busy flag. Refused in sensor mode 1 (checked first).
 *
 * @par Ordinal 1026
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] status Must not be null. Set to 0xFFFF first; on success the status 0 to 3, or 0xFFFF
 *                    for any other reply.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 1; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          status is null (nothing sent); or the serial exchange failed, or
 *                                 a TQ580 device reported the read as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectStatus(int32_t handle, int32_t *status); /* @1026 */

/**
 * Reads the presence sensor's detection mode, 0 to 3.
 *
 * Device command, no busy flag. Refused in sensor mode 1 (checked first).
 *
 * @par Ordinal 1027
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] mode   Must not be null. Set to 0 first; on success the mode 0 to 3 (a reply outside
 *                    that range reads as 0).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 1; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          mode is null (nothing sent); or the serial exchange failed, or a
 *                                 TQ580 device reported the read as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectMode(int32_t handle, int32_t *mode); /* @1027 */

/**
 * Sets the presence sensor's detection mode, 0 to 3.
 *
 * Device command, no busy flag. Refused in sensor mode 1; needs the unit's control. Modes other
 * than 1 to 3 are sent as 0.
 *
 * @par Ordinal 1028
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] mode   Detection mode, 0 to 3; any other value, negative ones included, means 0.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 1; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectMode(int32_t handle, int32_t mode); /* @1028 */

/**
 * Reads the front illuminance sensor's correction point Low set, Low level: an illuminance and its
 * voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). Read outputs may be null;
 * the read takes place all the same. As VRDX4_GetFrontIlluminanceSensorCorrection() with range 0
 * and level 0, without the busy flag.
 *
 * @par Ordinal 1202
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] lux    The point's illuminance in lux (integer part plus hundredths), or null.
 *                    Written only on success.
 * @param[out] volt   The point's voltage reading, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read (also with both outputs null).
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the serial exchange failed, or a TQ580 device reported the read
 *                                 as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowLow(int32_t handle, double *lux, uint16_t *volt); /* @1202 */

/**
 * Writes the front illuminance sensor's correction point Low set, Low level: an illuminance and its
 * voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * The illuminance is stored as integer part and hundredths, rounded to the nearest hundredth (2.999
 * reads back as 3.0); the voltage's low 16 bits are sent.
 * VRDX4_SetFrontIlluminanceSensorCorrection() with range 0 and level 0 also limits the values to
 * 4000 lux and 1023.
 *
 * @par Ordinal 1203
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] lux    Illuminance, 0.0 to 65535.99 lux.
 * @param[in] volt   Voltage reading; only its low 16 bits are used.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         lux lies outside 0.0 to 65535.99 or is not a number; nothing
 *                                 sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowLow(int32_t handle, double lux, uint32_t volt); /* @1203 */

/**
 * Reads the front illuminance sensor's correction point Low set, Middle level: an illuminance and
 * its voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). Read outputs may be null;
 * the read takes place all the same. As VRDX4_GetFrontIlluminanceSensorCorrection() with range 0
 * and level 1, without the busy flag.
 *
 * @par Ordinal 1204
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] lux    The point's illuminance in lux (integer part plus hundredths), or null.
 *                    Written only on success.
 * @param[out] volt   The point's voltage reading, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read (also with both outputs null).
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the serial exchange failed, or a TQ580 device reported the read
 *                                 as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowMiddle(int32_t handle, double *lux, uint16_t *volt); /* @1204 */

/**
 * Writes the front illuminance sensor's correction point Low set, Middle level: an illuminance and
 * its voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * The illuminance is stored as integer part and hundredths, rounded to the nearest hundredth (2.999
 * reads back as 3.0); the voltage's low 16 bits are sent.
 * VRDX4_SetFrontIlluminanceSensorCorrection() with range 0 and level 1 also limits the values to
 * 4000 lux and 1023.
 *
 * @par Ordinal 1205
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] lux    Illuminance, 0.0 to 65535.99 lux.
 * @param[in] volt   Voltage reading; only its low 16 bits are used.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         lux lies outside 0.0 to 65535.99 or is not a number; nothing
 *                                 sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowMiddle(int32_t handle, double lux, uint32_t volt); /* @1205 */

/**
 * Reads the front illuminance sensor's correction point Low set, High level: an illuminance and its
 * voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). Read outputs may be null;
 * the read takes place all the same. As VRDX4_GetFrontIlluminanceSensorCorrection() with range 0
 * and level 2, without the busy flag.
 *
 * @par Ordinal 1206
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] lux    The point's illuminance in lux (integer part plus hundredths), or null.
 *                    Written only on success.
 * @param[out] volt   The point's voltage reading, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read (also with both outputs null).
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the serial exchange failed, or a TQ580 device reported the read
 *                                 as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowHigh(int32_t handle, double *lux, uint16_t *volt); /* @1206 */

/**
 * Writes the front illuminance sensor's correction point Low set, High level: an illuminance and
 * its voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * The illuminance is stored as integer part and hundredths, rounded to the nearest hundredth (2.999
 * reads back as 3.0); the voltage's low 16 bits are sent.
 * VRDX4_SetFrontIlluminanceSensorCorrection() with range 0 and level 2 also limits the values to
 * 4000 lux and 1023.
 *
 * @par Ordinal 1207
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] lux    Illuminance, 0.0 to 65535.99 lux.
 * @param[in] volt   Voltage reading; only its low 16 bits are used.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         lux lies outside 0.0 to 65535.99 or is not a number; nothing
 *                                 sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowHigh(int32_t handle, double lux, uint32_t volt); /* @1207 */

/**
 * Reads the front illuminance sensor's correction point Full set, Low level: an illuminance and its
 * voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). Read outputs may be null;
 * the read takes place all the same. As VRDX4_GetFrontIlluminanceSensorCorrection() with range 1
 * and level 0, without the busy flag.
 *
 * @par Ordinal 1208
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] lux    The point's illuminance in lux (integer part plus hundredths), or null.
 *                    Written only on success.
 * @param[out] volt   The point's voltage reading, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read (also with both outputs null).
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the serial exchange failed, or a TQ580 device reported the read
 *                                 as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullLow(int32_t handle, double *lux, uint16_t *volt); /* @1208 */

/**
 * Writes the front illuminance sensor's correction point Full set, Low level: an illuminance and
 * its voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * The illuminance is stored as integer part and hundredths, rounded to the nearest hundredth (2.999
 * reads back as 3.0); the voltage's low 16 bits are sent.
 * VRDX4_SetFrontIlluminanceSensorCorrection() with range 1 and level 0 also limits the values to
 * 4000 lux and 1023.
 *
 * @par Ordinal 1209
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] lux    Illuminance, 0.0 to 65535.99 lux.
 * @param[in] volt   Voltage reading; only its low 16 bits are used.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         lux lies outside 0.0 to 65535.99 or is not a number; nothing
 *                                 sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullLow(int32_t handle, double lux, uint32_t volt); /* @1209 */

/**
 * Reads the front illuminance sensor's correction point Full set, Middle level: an illuminance and
 * its voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). Read outputs may be null;
 * the read takes place all the same. As VRDX4_GetFrontIlluminanceSensorCorrection() with range 1
 * and level 1, without the busy flag.
 *
 * @par Ordinal 1210
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] lux    The point's illuminance in lux (integer part plus hundredths), or null.
 *                    Written only on success.
 * @param[out] volt   The point's voltage reading, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read (also with both outputs null).
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the serial exchange failed, or a TQ580 device reported the read
 *                                 as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullMiddle(int32_t handle, double *lux, uint16_t *volt); /* @1210 */

/**
 * Writes the front illuminance sensor's correction point Full set, Middle level: an illuminance and
 * its voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * The illuminance is stored as integer part and hundredths, rounded to the nearest hundredth (2.999
 * reads back as 3.0); the voltage's low 16 bits are sent.
 * VRDX4_SetFrontIlluminanceSensorCorrection() with range 1 and level 1 also limits the values to
 * 4000 lux and 1023.
 *
 * @par Ordinal 1211
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] lux    Illuminance, 0.0 to 65535.99 lux.
 * @param[in] volt   Voltage reading; only its low 16 bits are used.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         lux lies outside 0.0 to 65535.99 or is not a number; nothing
 *                                 sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullMiddle(int32_t handle, double lux, uint32_t volt); /* @1211 */

/**
 * Reads the front illuminance sensor's correction point Full set, High level: an illuminance and
 * its voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). Read outputs may be null;
 * the read takes place all the same. As VRDX4_GetFrontIlluminanceSensorCorrection() with range 1
 * and level 2, without the busy flag.
 *
 * @par Ordinal 1212
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] lux    The point's illuminance in lux (integer part plus hundredths), or null.
 *                    Written only on success.
 * @param[out] volt   The point's voltage reading, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read (also with both outputs null).
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the serial exchange failed, or a TQ580 device reported the read
 *                                 as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullHigh(int32_t handle, double *lux, uint16_t *volt); /* @1212 */

/**
 * Writes the front illuminance sensor's correction point Full set, High level: an illuminance and
 * its voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * The illuminance is stored as integer part and hundredths, rounded to the nearest hundredth (2.999
 * reads back as 3.0); the voltage's low 16 bits are sent.
 * VRDX4_SetFrontIlluminanceSensorCorrection() with range 1 and level 2 also limits the values to
 * 4000 lux and 1023.
 *
 * @par Ordinal 1213
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] lux    Illuminance, 0.0 to 65535.99 lux.
 * @param[in] volt   Voltage reading; only its low 16 bits are used.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         lux lies outside 0.0 to 65535.99 or is not a number; nothing
 *                                 sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullHigh(int32_t handle, double lux, uint32_t volt); /* @1213 */

/**
 * Reads the upper illuminance sensor's correction point Low level: an illuminance and its voltage
 * reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). Read outputs may be null;
 * the read takes place all the same. As VRDX4_GetUpperIlluminanceSensorCorrection() with level 0,
 * without the busy flag.
 *
 * @par Ordinal 1214
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] lux    The point's illuminance in lux (integer part plus hundredths), or null.
 *                    Written only on success.
 * @param[out] volt   The point's voltage reading, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read (also with both outputs null).
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the serial exchange failed, or a TQ580 device reported the read
 *                                 as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionLow(int32_t handle, double *lux, uint16_t *volt); /* @1214 */

/**
 * Writes the upper illuminance sensor's correction point Low level: an illuminance and its voltage
 * reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * The illuminance is stored as integer part and hundredths, rounded to the nearest hundredth (2.999
 * reads back as 3.0); the voltage's low 16 bits are sent.
 * VRDX4_SetUpperIlluminanceSensorCorrection() with level 0 also limits the values to 4000 lux and
 * 1023.
 *
 * @par Ordinal 1215
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] lux    Illuminance, 0.0 to 65535.99 lux.
 * @param[in] volt   Voltage reading; only its low 16 bits are used.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         lux lies outside 0.0 to 65535.99 or is not a number; nothing
 *                                 sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionLow(int32_t handle, double lux, uint32_t volt); /* @1215 */

/**
 * Reads the upper illuminance sensor's correction point Middle level: an illuminance and its
 * voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). Read outputs may be null;
 * the read takes place all the same. As VRDX4_GetUpperIlluminanceSensorCorrection() with level 1,
 * without the busy flag.
 *
 * @par Ordinal 1216
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] lux    The point's illuminance in lux (integer part plus hundredths), or null.
 *                    Written only on success.
 * @param[out] volt   The point's voltage reading, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read (also with both outputs null).
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the serial exchange failed, or a TQ580 device reported the read
 *                                 as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionMiddle(int32_t handle, double *lux, uint16_t *volt); /* @1216 */

/**
 * Writes the upper illuminance sensor's correction point Middle level: an illuminance and its
 * voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * The illuminance is stored as integer part and hundredths, rounded to the nearest hundredth (2.999
 * reads back as 3.0); the voltage's low 16 bits are sent.
 * VRDX4_SetUpperIlluminanceSensorCorrection() with level 1 also limits the values to 4000 lux and
 * 1023.
 *
 * @par Ordinal 1217
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] lux    Illuminance, 0.0 to 65535.99 lux.
 * @param[in] volt   Voltage reading; only its low 16 bits are used.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         lux lies outside 0.0 to 65535.99 or is not a number; nothing
 *                                 sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionMiddle(int32_t handle, double lux, uint32_t volt); /* @1217 */

/**
 * Reads the upper illuminance sensor's correction point High level: an illuminance and its voltage
 * reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). Read outputs may be null;
 * the read takes place all the same. As VRDX4_GetUpperIlluminanceSensorCorrection() with level 2,
 * without the busy flag.
 *
 * @par Ordinal 1218
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] lux    The point's illuminance in lux (integer part plus hundredths), or null.
 *                    Written only on success.
 * @param[out] volt   The point's voltage reading, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read (also with both outputs null).
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the serial exchange failed, or a TQ580 device reported the read
 *                                 as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionHigh(int32_t handle, double *lux, uint16_t *volt); /* @1218 */

/**
 * Writes the upper illuminance sensor's correction point High level: an illuminance and its voltage
 * reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * The illuminance is stored as integer part and hundredths, rounded to the nearest hundredth (2.999
 * reads back as 3.0); the voltage's low 16 bits are sent.
 * VRDX4_SetUpperIlluminanceSensorCorrection() with level 2 also limits the values to 4000 lux and
 * 1023.
 *
 * @par Ordinal 1219
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] lux    Illuminance, 0.0 to 65535.99 lux.
 * @param[in] volt   Voltage reading; only its low 16 bits are used.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         lux lies outside 0.0 to 65535.99 or is not a number; nothing
 *                                 sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup illuminance_correction
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionHigh(int32_t handle, double lux, uint32_t volt); /* @1219 */

/**
 * Reads the presence sensor's Short correction record: two 16-bit values.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). Correction read outputs
 * may be null; the read takes place all the same.
 *
 * @par Ordinal 1220
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] first  First value, or null. Written only on success.
 * @param[out] second Second value, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the serial exchange failed, or a TQ580 device reported the read
 *                                 as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectCorrectionShort(int32_t handle, uint16_t *first, uint16_t *second); /* @1220 */

/**
 * Writes the presence sensor's Short correction record: two 16-bit values.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * Checks no range: VRDX4_SetHumanDetectCorrectionData() limits the second value to 1023.
 *
 * @par Ordinal 1221
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] first  First value.
 * @param[in] second Second value.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectCorrectionShort(int32_t handle, uint16_t first, uint16_t second); /* @1221 */

/**
 * Reads the presence sensor's Long correction record: two 16-bit values.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). Outputs may be null; the
 * read takes place all the same.
 *
 * @par Ordinal 1222
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] first  First value, or null. Written only on success.
 * @param[out] second Second value, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the serial exchange failed, or a TQ580 device reported the read
 *                                 as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectCorrectionLong(int32_t handle, uint16_t *first, uint16_t *second); /* @1222 */

/**
 * Writes the presence sensor's Long correction record: two 16-bit values.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * Checks no range: VRDX4_SetHumanDetectCorrectionData() limits the second value to 1023.
 *
 * @par Ordinal 1223
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] first  First value.
 * @param[in] second Second value.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectCorrectionLong(int32_t handle, uint16_t first, uint16_t second); /* @1223 */

/**
 * Starts a measurement of the presence sensor's voltage reading.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). A write: needs the unit's
 * control and waits for the unit to complete it; read the result with
 * VRDX4C_GetHumanDetectResultVolt().
 *
 * @par Ordinal 1224
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                the measurement was started and completed.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_FAIL          the handle names no device (nothing sent); or the unit reported
 *                                 the write as failed or did not complete it within about 30 s, or
 *                                 the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartHumanDetectMeasureVolt(int32_t handle); /* @1224 */

/**
 * Reads the result of the presence sensor's voltage measurement.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). The reading is the unit's
 * 16-bit number, unscaled.
 *
 * @par Ordinal 1225
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] volt   Must not be null. Set to 0 first; the reading on success; 0 on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          volt is null (nothing sent); or the serial exchange failed, or a
 *                                 TQ580 device reported the read as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectResultVolt(int32_t handle, uint16_t *volt); /* @1225 */

/**
 * Starts a measurement of the presence sensor's distance.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). A write: needs the unit's
 * control and waits for the unit to complete it; read the result with
 * VRDX4C_GetHumanDetectResultDistance().
 *
 * @par Ordinal 1226
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                the measurement was started and completed.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_FAIL          the handle names no device (nothing sent); or the unit reported
 *                                 the write as failed or did not complete it within about 30 s, or
 *                                 the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartHumanDetectMeasureDistance(int32_t handle); /* @1226 */

/**
 * Reads the result of the presence sensor's distance measurement.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first). The distance is the
 * unit's 16-bit number, unscaled.
 *
 * @par Ordinal 1227
 *
 * @param[in]  handle   Device handle (::VRDX4_DeviceHandle).
 * @param[out] distance Must not be null. Set to 0 first; the distance on success; 0 on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                read.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          distance is null (nothing sent); or the serial exchange failed,
 *                                 or a TQ580 device reported the read as failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup presence
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectResultDistance(int32_t handle, uint16_t *distance); /* @1227 */

/* ---- Colour sensor: state, measurement, gain -------------------------------------------------- */

/**
 * Reads the colour sensor's own serial number: the unit's 8 bytes as sent, with no terminator
 * added.
 *
 * Runs VRDX4C_GetColorSensorSerialNumber() under the busy flag. This is the colour sensor's serial
 * number, not the unit's (VRDX4_GetSerialModel()). Callers must allow for the missing terminator.
 *
 * @par Ordinal 500
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] serial Buffer of at least 8 bytes; must not be null. On success the 8 bytes exactly
 *                    as the unit sent them; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   serial is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorSerial(int32_t handle, char *serial /* 8 bytes */); /* @500 */

/**
 * Reads the colour sensor's own firmware version: the unit's 10 bytes as sent, with no terminator
 * added.
 *
 * Runs VRDX4C_GetColorSensorFirmVersion() under the busy flag. Callers must allow for the missing
 * terminator.
 *
 * @par Ordinal 501
 *
 * @param[in]  handle  Device handle (::VRDX4_DeviceHandle).
 * @param[out] version Buffer of at least 10 bytes; must not be null. On success the 10 bytes
 *                     exactly as the unit sent them; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   version is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorFirmVersion(int32_t handle, char *version /* 10 bytes */); /* @501 */

/**
 * Opens the colour sensor's arm.
 *
 * Runs VRDX4C_SetColorSensorStatus() with 1 under the busy flag. The call returns when the unit
 * reports the write complete; it does not read the arm's status back.
 *
 * @par Ordinal 502
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the unit completed the command.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_ColorSensorOpen(int32_t handle); /* @502 */

/**
 * Closes the colour sensor's arm.
 *
 * Runs VRDX4C_SetColorSensorStatus() with 0 under the busy flag. The call returns when the unit
 * reports the write complete; it does not read the arm's status back.
 *
 * @par Ordinal 503
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the unit completed the command.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_ColorSensorClose(int32_t handle); /* @503 */

/**
 * Reads the colour sensor arm's status: 0 closed, 1 open.
 *
 * Runs VRDX4C_GetColorSensorStatus() under the busy flag.
 *
 * @par Ordinal 504
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] status Must not be null. Set to 0xFFFF first; on success 0 closed, 1 open, 0xFFFF for
 *                    any other reply; 0xFFFF on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   status is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_ColorSensorStatus(int32_t handle, int32_t *status); /* @504 */

/**
 * Reads the counter of arm movements that the unit keeps.
 *
 * Runs VRDX4C_GetArmMoveCounter() under the busy flag.
 *
 * @par Ordinal 505
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] count  Must not be null. The 32-bit counter on success; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   count is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorNumMove(int32_t handle, uint32_t *count); /* @505 */

/**
 * Sets the counter of arm movements that the unit keeps.
 *
 * Runs VRDX4C_SetArmMoveCounter() under the busy flag. Refused in sensor mode 0; needs the unit's
 * control.
 *
 * @par Ordinal 506
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] count  New counter value, any 32-bit value.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorNumMove(int32_t handle, uint32_t count); /* @506 */

/**
 * Runs the colour sensor's zero calibration and reports whether it succeeded.
 *
 * Runs VRDX4C_StartColorSensorZeroCalib(), then VRDX4C_GetColorSensorZeroCalibResult(), under one
 * busy flag. Zero calibration: VRDX4_OK only when it ran and the unit reports result 0; every other
 * outcome, whatever the commands returned (VRDX4_ERR_NO_CONTROL and VRDX4_ERR_HANDLE included), is
 * VRDX4_ERR_FAIL. The start is a write and needs the unit's control.
 *
 * @par Ordinal 507
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK, VRDX4_ERR_FAIL or VRDX4_ERR_BUSY:
 * @retval VRDX4_OK       the calibration ran and the unit reports result 0.
 * @retval VRDX4_ERR_FAIL the start or the read failed, or the unit reports another result.
 * @retval VRDX4_ERR_BUSY another call kept the device busy for about 60 s; nothing done.
 * @ingroup colour_measurement
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_DoColorSensorZeroCalib(int32_t handle); /* @507 */

/**
 * Reads the result of the last zero calibration: 0 succeeded, 1 not.
 *
 * Runs VRDX4C_GetColorSensorZeroCalibResult() under the busy flag.
 *
 * @par Ordinal 508
 *
 * @param[in]  handle      Device handle (::VRDX4_DeviceHandle).
 * @param[out] calibResult Must not be null. Set to 0xFFFF first; on success 0 or 1 as the unit
 *                         replies, 0xFFFF for any other reply; 0xFFFF on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   calibResult is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_measurement
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorZeroCalibStatus(int32_t handle, int32_t *calibResult); /* @508 */

/**
 * Measures the colour as XYZ tristimulus values.
 *
 * Runs VRDX4C_StartColorMeasure() with mode 0 and, only when that succeeded,
 * VRDX4C_GetColorMeasureResult(), under one busy flag, so no other call on the device comes
 * between. The start is a write and needs the unit's control. Measurements: all three outputs are
 * required; a failed measurement leaves 0.0 in each.
 *
 * @par Ordinal 509
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] x      X on success; 0.0 when the start or the read fails. Must not be null.
 * @param[out] y      Y, as x.
 * @param[out] z      Z, as x.
 * @return VRDX4_OK or the failure of the start or the read:
 * @retval VRDX4_OK             measured.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       an output is null (nothing sent, outputs untouched); or the unit did
 *                              not complete the start within about 30 s; or a serial exchange
 *                              failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup colour_measurement
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureXYZ(int32_t handle, double *x, double *y, double *z); /* @509 */

/**
 * Measures XYZ counts for the jig.
 *
 * Runs VRDX4C_StartColorMeasureXYZCount() and, only when that succeeded,
 * VRDX4C_GetColorXYZCountResult(), under one busy flag. The start is a write and needs the unit's
 * control. All three outputs are required; a failed measurement leaves 0.0 in each.
 *
 * @par Ordinal 510
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] x      X count on success; 0.0 when the start or the read fails. Must not be null.
 * @param[out] y      Y count, as x.
 * @param[out] z      Z count, as x.
 * @return VRDX4_OK or the failure of the start or the read:
 * @retval VRDX4_OK             measured.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       an output is null (nothing sent, outputs untouched); or the unit did
 *                              not complete the start within about 30 s; or a serial exchange
 *                              failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup colour_measurement
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureJiguXYZCount(int32_t handle, double *x, double *y, double *z); /* @510 */

/**
 * Measures the colour as RGB values.
 *
 * Runs VRDX4C_StartColorMeasure() with mode 1 and, only when that succeeded,
 * VRDX4C_GetColorMeasureResult(), under one busy flag. The start is a write and needs the unit's
 * control. All three outputs are required; a failed measurement leaves 0.0 in each.
 *
 * @par Ordinal 511
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] r      R on success; 0.0 when the start or the read fails. Must not be null.
 * @param[out] g      G, as r.
 * @param[out] b      B, as r.
 * @return VRDX4_OK or the failure of the start or the read:
 * @retval VRDX4_OK             measured.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       an output is null (nothing sent, outputs untouched); or the unit did
 *                              not complete the start within about 30 s; or a serial exchange
 *                              failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup colour_measurement
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureRGB(int32_t handle, double *r, double *g, double *b); /* @511 */

/**
 * Measures the colour as XYZ counts.
 *
 * Runs VRDX4C_StartColorMeasure() with mode 2 and, only when that succeeded,
 * VRDX4C_GetColorMeasureResult(), under one busy flag. The start is a write and needs the unit's
 * control. All three outputs are required; a failed measurement leaves 0.0 in each.
 *
 * @par Ordinal 531
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] x      X count on success; 0.0 when the start or the read fails. Must not be null.
 * @param[out] y      Y count, as x.
 * @param[out] z      Z count, as x.
 * @return VRDX4_OK or the failure of the start or the read:
 * @retval VRDX4_OK             measured.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       an output is null (nothing sent, outputs untouched); or the unit did
 *                              not complete the start within about 30 s; or a serial exchange
 *                              failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup colour_measurement
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureXYZCount(int32_t handle, double *x, double *y, double *z); /* @531 */

/**
 * Switches the colour sensor's jig mode on or off.
 *
 * Runs VRDX4C_SetColorSensorJiguMode() under the busy flag. Needs the unit's control.
 *
 * @par Ordinal 512
 *
 * @param[in] handle  Device handle (::VRDX4_DeviceHandle).
 * @param[in] jigMode 1 on, 0 off.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      jigMode is neither 0 nor 1; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorJiguMode(int32_t handle, int32_t jigMode); /* @512 */

/**
 * Reads the colour sensor's jig mode.
 *
 * Runs VRDX4C_GetColorSensorJiguMode() under the busy flag. The unit stores "off" as 2, which this
 * read reports as 1 (see VRDX4C_GetColorSensorJiguMode()).
 *
 * @par Ordinal 513
 *
 * @param[in]  handle  Device handle (::VRDX4_DeviceHandle).
 * @param[out] jigMode Must not be null. Set to 0 first; on success 1 when the unit's stored value
 *                     is not 0, else 0.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   jigMode is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorJiguMode(int32_t handle, int32_t *jigMode); /* @513 */

/**
 * Sets the colour sensor's gain mode and its three gain flags.
 *
 * Gain mode and three gain flags, each 0 or 1. Runs VRDX4C_SetColorSensorGainMode(), then
 * VRDX4C_SetColorSensorGainSetting() whatever the first returned, under one busy flag. Both calls
 * report VRDX4_ERR_FAIL only when both of their commands failed, VRDX4_OK otherwise: a failure of
 * one of the two, VRDX4_ERR_PARAM or VRDX4_ERR_NO_CONTROL included, is not reported. Both writes
 * need the unit's control.
 *
 * @par Ordinal 514
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] mode   Gain mode, 0 or 1.
 * @param[in] flag1  First gain flag, 0 or 1.
 * @param[in] flag2  Second gain flag, 0 or 1.
 * @param[in] flag3  Third gain flag, 0 or 1.
 * @return VRDX4_OK, VRDX4_ERR_FAIL or VRDX4_ERR_BUSY:
 * @retval VRDX4_OK       at least one of the two writes succeeded.
 * @retval VRDX4_ERR_FAIL both failed, whatever their codes.
 * @retval VRDX4_ERR_BUSY another call kept the device busy for about 60 s; nothing done.
 * @ingroup gain
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorGainSetting(int32_t handle, int32_t mode, int32_t flag1,
                                                             int32_t flag2, int32_t flag3); /* @514 */

/**
 * Reads the colour sensor's gain mode and its three gain flags.
 *
 * Runs VRDX4C_GetColorSensorGainMode(), then VRDX4C_GetColorSensorGainSetting(), under one busy
 * flag. The getter writes every non-null output, with 0 for a value whose read failed; both reads
 * run even when every output is null. VRDX4_ERR_FAIL only when both reads failed.
 *
 * @par Ordinal 515
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] mode   Gain mode, 0 or 1 (0 when its read failed), or null.
 * @param[out] flag1  First gain flag, 0 or 1 (0 when the setting's read failed), or null.
 * @param[out] flag2  Second gain flag, as flag1.
 * @param[out] flag3  Third gain flag, as flag1.
 * @return VRDX4_OK, VRDX4_ERR_FAIL or VRDX4_ERR_BUSY:
 * @retval VRDX4_OK       at least one of the two reads succeeded.
 * @retval VRDX4_ERR_FAIL both failed, whatever their codes (outputs then hold 0).
 * @retval VRDX4_ERR_BUSY another call kept the device busy for about 60 s; nothing done.
 * @ingroup gain
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorGainSetting(int32_t handle, int32_t *mode, int32_t *flag1,
                                                             int32_t *flag2, int32_t *flag3); /* @515 */

/**
 * Reads the unit's warming-up flag.
 *
 * Runs VRDX4C_GetOrbitWarmingUp() under the busy flag.
 *
 * @par Ordinal 528
 *
 * @param[in]  handle    Device handle (::VRDX4_DeviceHandle).
 * @param[out] warmingUp Must not be null. Set to 0 first; on success 1 when the unit's flag is not
 *                       0, else 0.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   warmingUp is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorWarmingUp(int32_t handle, int32_t *warmingUp); /* @528 */

/**
 * Sets the unit's warming-up flag.
 *
 * Runs VRDX4C_SetOrbitWarmingUp() under the busy flag. Needs the unit's control.
 *
 * @par Ordinal 529
 *
 * @param[in] handle    Device handle (::VRDX4_DeviceHandle).
 * @param[in] warmingUp 0 or 1.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      warmingUp is neither 0 nor 1; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorWarmingUp(int32_t handle, int32_t warmingUp); /* @529 */

/**
 * Reads the colour sensor's own serial number: the unit's 8 bytes as sent, with no terminator
 * added.
 *
 * Device command, no busy flag.
 *
 * @par Ordinal 1029
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] serial Buffer of at least 8 bytes; must not be null. On success the 8 bytes exactly
 *                    as the unit sent them; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   serial is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorSerialNumber(int32_t handle, char *serial /* 8 bytes */); /* @1029 */

/**
 * Reads the colour sensor's own firmware version: the unit's 10 bytes as sent, with no terminator
 * added.
 *
 * Device command, no busy flag.
 *
 * @par Ordinal 1030
 *
 * @param[in]  handle  Device handle (::VRDX4_DeviceHandle).
 * @param[out] version Buffer of at least 10 bytes; must not be null. On success the 10 bytes
 *                     exactly as the unit sent them; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   version is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFirmVersion(int32_t handle, char *version /* 10 bytes */); /* @1030 */

/**
 * Reads the colour sensor arm's status: 0 closed, 1 open.
 *
 * Device command, no busy flag.
 *
 * @par Ordinal 1031
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] status Must not be null. Set to 0xFFFF first; on success 0 closed, 1 open, 0xFFFF for
 *                    any other reply; 0xFFFF on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   status is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorStatus(int32_t handle, int32_t *status); /* @1031 */

/**
 * Opens or closes the colour sensor's arm.
 *
 * Device command, no busy flag. Needs the unit's control. 1 opens the arm; every other value closes
 * it (there is no argument error).
 *
 * @par Ordinal 1032
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] status 1 open; any other value close.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the unit completed the command.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorStatus(int32_t handle, int32_t status); /* @1032 */

/**
 * Reads the counter of arm movements that the unit keeps.
 *
 * Device command, no busy flag.
 *
 * @par Ordinal 1033
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] count  Must not be null. The 32-bit counter on success; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   count is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetArmMoveCounter(int32_t handle, uint32_t *count); /* @1033 */

/**
 * Sets the counter of arm movements that the unit keeps.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * Any 32-bit value is accepted.
 *
 * @par Ordinal 1034
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] count  New counter value.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetArmMoveCounter(int32_t handle, uint32_t count); /* @1034 */

/**
 * Starts a colour measurement in a mode: 0 XYZ, 1 RGB, 2 XYZ counts.
 *
 * Device command, no busy flag. A write: needs the unit's control and waits for the unit to
 * complete it; read the three values with VRDX4C_GetColorMeasureResult() (the library adds no wait
 * between the two).
 *
 * @par Ordinal 1035
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] mode   Mode 0 XYZ, 1 RGB, 2 XYZ counts.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the measurement was started and completed.
 * @retval VRDX4_ERR_PARAM      mode outside 0 to 2 (checked before the handle); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup colour_measurement
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorMeasure(int32_t handle, int32_t mode); /* @1035 */

/**
 * Reads the measurement mode that the unit holds: 0 XYZ, 1 RGB, 2 XYZ counts.
 *
 * Device command, no busy flag.
 *
 * @par Ordinal 1036
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] mode   Must not be null. Set to 0xFFFF first; on success 0, 1 or 2, 0xFFFF for any
 *                    other reply; 0xFFFF on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   mode is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_measurement
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorMeasureMode(int32_t handle, int32_t *mode); /* @1036 */

/**
 * Reads the three values of the last colour measurement: X, Y, Z or R, G, B or the XYZ counts, by
 * its mode.
 *
 * Device command, no busy flag. The unit sends each value as an 11-character decimal text; a field
 * that holds no number reads as 0.0 (not reported as a failure). Any output may be null; outputs
 * are written only on success.
 *
 * @par Ordinal 1037
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] first  X or R, or null. Written only on success.
 * @param[out] second Y or G, or null. Written only on success.
 * @param[out] third  Z or B, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read (also with every output null).
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_measurement
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorMeasureResult(int32_t handle, double *first, double *second,
                                                          double *third); /* @1037 */

/**
 * Starts the colour sensor's zero calibration.
 *
 * Device command, no busy flag. A write: needs the unit's control and waits for the unit to
 * complete it; read the result with VRDX4C_GetColorSensorZeroCalibResult().
 *
 * @par Ordinal 1038
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the calibration was started and completed.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_FAIL       the handle names no device (nothing sent); or the unit reported the
 *                              write as failed or did not complete it within about 30 s, or the
 *                              serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup colour_measurement
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorSensorZeroCalib(int32_t handle); /* @1038 */

/**
 * Reads the result of the last zero calibration: 0 succeeded, 1 not.
 *
 * Device command, no busy flag. 0 or 1 as the unit replies, 0xFFFF for any other reply.
 *
 * @par Ordinal 1039
 *
 * @param[in]  handle      Device handle (::VRDX4_DeviceHandle).
 * @param[out] calibResult Must not be null. Set to 0xFFFF first; on success 0, 1 or 0xFFFF; 0xFFFF
 *                         on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   calibResult is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_measurement
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorZeroCalibResult(int32_t handle, int32_t *calibResult); /* @1039 */

/**
 * Reads the unit's warming-up flag.
 *
 * Device command, no busy flag.
 *
 * @par Ordinal 1040
 *
 * @param[in]  handle    Device handle (::VRDX4_DeviceHandle).
 * @param[out] warmingUp Must not be null. Set to 0 first; on success 1 when the unit's flag is not
 *                       0, else 0.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   warmingUp is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetOrbitWarmingUp(int32_t handle, int32_t *warmingUp); /* @1040 */

/**
 * Sets the unit's warming-up flag.
 *
 * Device command, no busy flag. Needs the unit's control.
 *
 * @par Ordinal 1041
 *
 * @param[in] handle    Device handle (::VRDX4_DeviceHandle).
 * @param[in] warmingUp 0 or 1.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      warmingUp is neither 0 nor 1 (checked before the handle); nothing
 *                              sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetOrbitWarmingUp(int32_t handle, int32_t warmingUp); /* @1041 */

/**
 * Reads the colour sensor's jig mode.
 *
 * Device command, no busy flag. The unit stores "on" as 1 and "off" as 2; this read reports 1 for
 * any stored value other than 0, so a stored "off" reads as 1.
 *
 * @par Ordinal 1400
 *
 * @param[in]  handle  Device handle (::VRDX4_DeviceHandle).
 * @param[out] jigMode Must not be null. Set to 0 first; on success 1 when the stored value is not
 *                     0, else 0.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   jigMode is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorJiguMode(int32_t handle, int32_t *jigMode); /* @1400 */

/**
 * Switches the colour sensor's jig mode on or off.
 *
 * Device command, no busy flag. Needs the unit's control. On is stored as 1, off as 2.
 *
 * @par Ordinal 1401
 *
 * @param[in] handle  Device handle (::VRDX4_DeviceHandle).
 * @param[in] jigMode 1 on, 0 off.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      jigMode is neither 0 nor 1 (checked before the handle); nothing
 *                              sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup colour_state
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorJiguMode(int32_t handle, int32_t jigMode); /* @1401 */

/**
 * Starts a jig measurement of XYZ counts.
 *
 * Device command, no busy flag. A write: needs the unit's control and waits for the unit to
 * complete it; read the result with VRDX4C_GetColorXYZCountResult(), and whether one is present
 * with VRDX4C_ExistColorXYZCountResult().
 *
 * @par Ordinal 1402
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the measurement was started and completed.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup colour_measurement
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorMeasureXYZCount(int32_t handle); /* @1402 */

/**
 * Reads whether a jig XYZ count result is present.
 *
 * Device command, no busy flag.
 *
 * @par Ordinal 1403
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] exists Must not be null. Set to 0 first; on success 1 when a result is present, else
 *                    0.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   exists is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_measurement
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_ExistColorXYZCountResult(int32_t handle, int32_t *exists); /* @1403 */

/**
 * Reads the three values of the last jig XYZ count measurement.
 *
 * Device command, no busy flag. Each value arrives as an 11-character decimal text; a field that
 * holds no number reads as 0.0. Any output may be null; outputs are written only on success.
 *
 * @par Ordinal 1404
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] x      X count, or null. Written only on success.
 * @param[out] y      Y count, or null. Written only on success.
 * @param[out] z      Z count, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read (also with every output null).
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup colour_measurement
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorXYZCountResult(int32_t handle, double *x, double *y, double *z); /* @1404 */

/**
 * Reads the colour sensor's gain mode, 0 or 1.
 *
 * Device command, no busy flag.
 *
 * @par Ordinal 1405
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] mode   Must not be null. Set to 0 first; on success 1 when the unit's value is not 0,
 *                    else 0.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   mode is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup gain
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorGainMode(int32_t handle, int32_t *mode); /* @1405 */

/**
 * Sets the colour sensor's gain mode, 0 or 1.
 *
 * Device command, no busy flag. Needs the unit's control.
 *
 * @par Ordinal 1406
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] mode   0 or 1.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      mode is neither 0 nor 1 (checked before the handle); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup gain
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorGainMode(int32_t handle, int32_t mode); /* @1406 */

/**
 * Reads the colour sensor's three gain flags.
 *
 * Device command, no busy flag. Any output may be null; outputs are written only on success.
 *
 * @par Ordinal 1407
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] flag1  First gain flag, 0 or 1, or null. Written only on success.
 * @param[out] flag2  Second gain flag, 0 or 1, or null. Written only on success.
 * @param[out] flag3  Third gain flag, 0 or 1, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read (also with every output null).
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup gain
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorGainSetting(int32_t handle, int32_t *flag1, int32_t *flag2,
                                                              int32_t *flag3); /* @1407 */

/**
 * Sets the colour sensor's three gain flags.
 *
 * Device command, no busy flag. Needs the unit's control. The flags are checked first to third
 * before the handle.
 *
 * @par Ordinal 1408
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] flag1  First gain flag, 0 or 1.
 * @param[in] flag2  Second gain flag, 0 or 1.
 * @param[in] flag3  Third gain flag, 0 or 1.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      a flag is neither 0 nor 1; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup gain
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorGainSetting(int32_t handle, int32_t flag1, int32_t flag2,
                                                              int32_t flag3); /* @1408 */

/* ---- Colour data sets: selection, description, correction day, calibration data ---------------- */

/**
 * Chooses the colour data set that the data set calls work on, and sets its correction data index.
 *
 * The data index combines both sets: 0, 1 or 2 name the factory set with that factory data index, 3
 * the user set. Only 0 and 3 can be selected; the selection chooses the set that the calls of this
 * group, of calibration data and of correction data work on (the factory set until the user set is
 * chosen). Data index 0 writes factory data index 0, then the factory correction data index, and
 * chooses the factory set; 3 writes the user correction data index and chooses the user set. Runs
 * under the busy flag; both writes need the unit's control. The first write that fails ends the
 * call: what was written stays written, and the choice stays as it was.
 *
 * @par Ordinal 516
 *
 * @param[in] handle              Device handle (::VRDX4_DeviceHandle).
 * @param[in] dataIndex           0 the factory set, 3 the user set.
 * @param[in] correctionDataIndex Correction data index of that set, 0 to 3.
 * @return VRDX4_OK or the first failure:
 * @retval VRDX4_OK             written; the set is chosen.
 * @retval VRDX4_ERR_PARAM      dataIndex is neither 0 nor 3 (1 and 2 included), or
 *                              correctionDataIndex outside 0 to 3; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorDataIndex(int32_t handle, int32_t dataIndex,
                                                           int32_t correctionDataIndex); /* @516 */

/**
 * Reads the data index of the chosen data set and its correction data index.
 *
 * Either output may be null. With the factory set chosen, the data index is the factory data index
 * that the unit holds (0, 1 or 2), read first; with the user set chosen it is 3, written without an
 * exchange. Then the chosen set's correction data index is read. Runs under the busy flag.
 *
 * @par Ordinal 517
 *
 * @param[in]  handle              Device handle (::VRDX4_DeviceHandle).
 * @param[out] dataIndex           0, 1 or 2 (factory set) or 3 (user set), or null. Written once
 *                                 known, so also when the correction data index read fails after
 *                                 it; untouched when the factory data index read fails.
 * @param[out] correctionDataIndex The chosen set's correction data index as the unit holds it (not
 *                                 range-tested), or null. Written only on success.
 * @return VRDX4_OK or the first failure:
 * @retval VRDX4_OK         both were read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed; or the unit holds a factory data index other than 0, 1 or 2.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorDataIndex(int32_t handle, int32_t *dataIndex,
                                                           int32_t *correctionDataIndex); /* @517 */

/**
 * Writes the chosen data set's description and correction day.
 *
 * description: 16 bytes, or a zero-terminated text shorter than that, or null to skip it. The
 * correction day is written only when year (0 to 3000), month and day are all non-zero. The
 * description is written first (a shorter text is sent zero-filled; bytes after its terminator are
 * not read); its failure ends the call. The day is sent as the text "%4d%02d%02d" (year 2010, month
 * 1, day 25: "20100125"). Runs under the busy flag; the writes need the unit's control, and the
 * factory set's are refused in sensor mode 0. A null description and a zero in the date send
 * nothing.
 *
 * @par Ordinal 518
 *
 * @param[in] handle      Device handle (::VRDX4_DeviceHandle).
 * @param[in] description 16 bytes or a shorter zero-terminated text, or null.
 * @param[in] year        Year, 1 to 3000; 0 skips the date.
 * @param[in] month       Month, 1 to 12; 0 skips the date.
 * @param[in] day         Day, 1 to 31; 0 skips the date.
 * @return VRDX4_OK or the first failure:
 * @retval VRDX4_OK                everything given was written (also when nothing was).
 * @retval VRDX4_ERR_NOT_AVAILABLE the factory set is chosen and the device is in sensor mode 0;
 *                                 nothing sent.
 * @retval VRDX4_ERR_PARAM         year above 3000, month above 12 or day above 31, negative values
 *                                 included; the date is not sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorDateDesc(int32_t handle, const char *description,
                                                          int32_t year, int32_t month, int32_t day); /* @518 */

/**
 * Reads the chosen data set's description and correction day.
 *
 * description: a buffer of at least 17 bytes, or null. Any date output may be null; the day is read
 * when at least one of them is given. The description is read first; its failure ends the call
 * before the day is read. Runs under the busy flag.
 *
 * @par Ordinal 519
 *
 * @param[in]  handle      Device handle (::VRDX4_DeviceHandle).
 * @param[out] description Buffer of at least 17 bytes, or null. On success the 16 bytes as stored
 *                         and a NUL after them; untouched on failure.
 * @param[out] year        Year as stored (text to number, not range-tested), or null. Written only
 *                         when the day was read.
 * @param[out] month       Month, or null. Written only when the day was read.
 * @param[out] day         Day, or null. Written only when the day was read.
 * @return VRDX4_OK or the first failure:
 * @retval VRDX4_OK         everything asked for was read (also when nothing was asked).
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorDateDesc(int32_t handle, char *description,
                                                          int32_t *year, int32_t *month, int32_t *day); /* @519 */

/**
 * Writes the chosen data set's calibration data and its reference record.
 *
 * calibType 0 or 1; calibValues: 24 doubles. A null array or reference skips that item. Target
 * brightness and temperature must lie in 0 to 65535.99 and every value must keep its integer digits
 * in 11 characters of text. With calibValues, the calibration data (target brightness, target
 * temperature, type and the 24 values) is written; with reference, its reference XYZ half and then
 * its XYZ count half. Every item given is written whatever an earlier one returned, and nothing
 * written is undone. Runs under the busy flag; the writes need the unit's control, and the factory
 * set's are refused in sensor mode 0. The values travel as 11-character decimal text, rounded to
 * the nearest text that fits (0.29 as "0.290000000"); the two targets as integer part and hundredths.
 *
 * @par Ordinal 520
 *
 * @param[in] handle       Device handle (::VRDX4_DeviceHandle).
 * @param[in] targetBright Target brightness, 0.0 to 65535.99; used only with calibValues.
 * @param[in] targetTemp   Target temperature, 0.0 to 65535.99; used only with calibValues.
 * @param[in] calibType    Calibration type, 0 or 1; used only with calibValues.
 * @param[in] calibValues  Array of 24 doubles, or null to skip the calibration data. Each value
 *                         above -1e10 and below 1e11.
 * @param[in] reference    Both halves of the reference record, or null to skip it. Each value in
 *                         the same range as calibValues.
 * @return The combined result of the items written:
 * @retval VRDX4_OK                every item given was written (also when both pointers are null:
 *                                 nothing sent).
 * @retval VRDX4_ERR_NOT_AVAILABLE an item was refused in sensor mode 0 (the factory set is chosen).
 * @retval VRDX4_ERR_FAIL          any other failure of an item, whatever its code (VRDX4_ERR_PARAM,
 *                                 VRDX4_ERR_NO_CONTROL, VRDX4_ERR_HANDLE included).
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorCalibData(int32_t handle, double targetBright,
                                                           double targetTemp, int32_t calibType,
                                                           const double *calibValues,
                                                           const CalibReference *reference); /* @520 */

/**
 * Reads the chosen data set's calibration data and its reference record.
 *
 * Any output may be null; without calibValues only the target brightness, temperature and type are
 * read. calibType 2 stands for a stored type other than the two known ones. With reference, its
 * reference XYZ half and then its XYZ count half are read. Every item runs whatever an earlier one
 * returned. Runs under the busy flag.
 *
 * @par Ordinal 521
 *
 * @param[in]  handle       Device handle (::VRDX4_DeviceHandle).
 * @param[out] targetBright Target brightness, or null. Always written: 0.0 when its read failed.
 * @param[out] targetTemp   Target temperature, or null. Always written: 0.0 when its read failed.
 * @param[out] calibType    0, 1, or 2 for another stored type; or null. Always written: 2 when its
 *                          read failed.
 * @param[out] calibValues  Array of 24 doubles, or null. Written only when the calibration data was
 *                          read.
 * @param[out] reference    Reference record, or null. Each half is written only when its own read
 *                          succeeded.
 * @return The combined result of the reads:
 * @retval VRDX4_OK       every item asked for was read.
 * @retval VRDX4_ERR_FAIL any read failed, whatever its code.
 * @retval VRDX4_ERR_BUSY another call kept the device busy for about 60 s; nothing done.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCalibData(int32_t handle, double *targetBright,
                                                           double *targetTemp, int32_t *calibType,
                                                           double *calibValues,
                                                           CalibReference *reference); /* @521 */

/**
 * Tells the unit to use the calibration data.
 *
 * Runs VRDX4C_SendColorSensorCalibData() under the busy flag. Names no data set; what the unit then
 * does is the unit's matter. Needs the unit's control.
 *
 * @par Ordinal 524
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the unit completed the command.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SendColorSensorCalibData(int32_t handle); /* @524 */

/**
 * Reads the factory data set's data index, 0, 1 or 2.
 *
 * Device command, no busy flag.
 *
 * @par Ordinal 1409
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] index  Must not be null. Set to 0 first; on success 0, 1 or 2; 0 on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   index is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed; or the unit holds a value other than
 *                          0, 1 or 2.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryDataIndex(int32_t handle, int32_t *index); /* @1409 */

/**
 * Sets the factory data set's data index, 0, 1 or 2.
 *
 * Device command, no busy flag. Needs the unit's control; allowed in either sensor mode. The only
 * way to write factory data index 1 or 2; it does not change which set the library has chosen.
 *
 * @par Ordinal 1410
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] index  0, 1 or 2.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      index outside 0 to 2 (checked before the handle); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryDataIndex(int32_t handle, int32_t index); /* @1410 */

/**
 * Reads the factory data set's correction data index.
 *
 * Device command, no busy flag. The value is reported as the unit holds it, without a range test.
 *
 * @par Ordinal 1411
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] index  Must not be null. Set to 0 first; the index (0 to 255) on success; 0 on
 *                    failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   index is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCorrectionDataIndex(int32_t handle,
                                                                             uint16_t *index); /* @1411 */

/**
 * Sets the factory data set's correction data index, 0 to 3.
 *
 * Device command, no busy flag. Needs the unit's control; allowed in either sensor mode. A bad
 * index is VRDX4_ERR_FAIL here, not VRDX4_ERR_PARAM.
 *
 * @par Ordinal 1412
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] index  0 to 3.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       index above 3 (checked before the handle; nothing sent); or the unit
 *                              reported the write as failed or did not complete it within about 30
 *                              s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCorrectionDataIndex(int32_t handle,
                                                                             uint16_t index); /* @1412 */

/**
 * Reads the factory data set's 16-byte description.
 *
 * Device command, no busy flag.
 *
 * @par Ordinal 1413
 *
 * @param[in]  handle      Device handle (::VRDX4_DeviceHandle).
 * @param[out] description Buffer of at least 17 bytes; must not be null. On success the 16 bytes as
 *                         stored and a NUL after them; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   description is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryDataDesc(int32_t handle, char *description); /* @1413 */

/**
 * Writes the factory data set's 16-byte description.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * Sends 16 bytes: the caller's bytes up to the first NUL, zero-filled; bytes after a terminator are
 * not read.
 *
 * @par Ordinal 1414
 *
 * @param[in] handle      Device handle (::VRDX4_DeviceHandle).
 * @param[in] description 16 bytes, or a shorter zero-terminated text; must not be null.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          description is null (nothing sent); or the unit reported the
 *                                 write as failed or did not complete it within about 30 s, or the
 *                                 serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryDataDesc(int32_t handle,
                                                                  const char *description); /* @1414 */

/**
 * Reads the factory data set's correction day.
 *
 * Device command, no busy flag. The day is stored as the 8 characters "%4d%02d%02d"; each part is
 * converted from its text (blanks skipped, no digits give 0) and not range-tested. Any output may
 * be null; the read takes place all the same.
 *
 * @par Ordinal 1415
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] year   Year, or null. Written only on success.
 * @param[out] month  Month, or null. Written only on success.
 * @param[out] day    Day, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryDataCorrectDay(int32_t handle, int32_t *year,
                                                                        int32_t *month, int32_t *day); /* @1415 */

/**
 * Writes the factory data set's correction day.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * Sent as the 8 characters "%4d%02d%02d"; 0 passes for each part.
 *
 * @par Ordinal 1416
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] year   Year, 0 to 3000.
 * @param[in] month  Month, 0 to 12.
 * @param[in] day    Day, 0 to 31.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         year above 3000, month above 12 or day above 31, negative values
 *                                 included; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryDataCorrectDay(int32_t handle, int32_t year,
                                                                        int32_t month, int32_t day); /* @1416 */

/**
 * Reads the factory data set's calibration data: target brightness, target temperature, type and 24
 * values.
 *
 * Device command, no busy flag. Any output may be null; the read takes place all the same. Values
 * are converted from their decimal texts and not validated (a field that holds no number reads as
 * 0.0).
 *
 * @par Ordinal 1417
 *
 * @param[in]  handle       Device handle (::VRDX4_DeviceHandle).
 * @param[out] targetBright Target brightness (integer part plus hundredths), or null. Written only
 *                          on success.
 * @param[out] targetTemp   Target temperature, or null. Written only on success.
 * @param[out] calibType    0, 1, or 2 for another stored type; or null. Written only on success.
 * @param[out] calibValues  Array of 24 doubles, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCalibData(int32_t handle, double *targetBright,
                                                                   double *targetTemp,
                                                                   int32_t *calibType,
                                                                   double *calibValues); /* @1417 */

/**
 * Writes the factory data set's calibration data: target brightness, target temperature, type and
 * 24 values.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * Checks, in this order: the type, the two targets, the array, its values. Each value travels as
 * 11-character decimal text, rounded to the nearest that fits; the targets as integer part and
 * hundredths.
 *
 * @par Ordinal 1418
 *
 * @param[in] handle       Device handle (::VRDX4_DeviceHandle).
 * @param[in] targetBright Target brightness, 0.0 to 65535.99.
 * @param[in] targetTemp   Target temperature, 0.0 to 65535.99.
 * @param[in] calibType    0 or 1.
 * @param[in] calibValues  Array of 24 doubles; must not be null. Each value above -1e10 and below
 *                         1e11.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         calibType is neither 0 nor 1, a target lies outside 0.0 to
 *                                 65535.99, or a value does not fit its text (or is not a number);
 *                                 nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          calibValues is null (nothing sent); or the unit reported the
 *                                 write as failed or did not complete it within about 30 s, or the
 *                                 serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCalibData(int32_t handle, double targetBright,
                                                                   double targetTemp, int32_t calibType,
                                                                   const double *calibValues); /* @1418 */

/**
 * Reads the factory data set's 15 reference XYZ values into the reference record.
 *
 * Device command, no busy flag. Fills refXyzForCalib only; xyzCountForCalib is left as it is.
 *
 * @par Ordinal 1419
 *
 * @param[in]  handle    Device handle (::VRDX4_DeviceHandle).
 * @param[out] reference Must not be null. Its refXyzForCalib on success; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   reference is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRefXYZForCalib(int32_t handle,
                                                                        CalibReference *reference); /* @1419 */

/**
 * Writes the factory data set's 15 reference XYZ values from the reference record.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * Sends refXyzForCalib only, each value as 11-character decimal text.
 *
 * @par Ordinal 1420
 *
 * @param[in] handle    Device handle (::VRDX4_DeviceHandle).
 * @param[in] reference Must not be null. Its refXyzForCalib values, each above -1e10 and below
 *                      1e11.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         a value does not fit its text (or is not a number); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          reference is null (nothing sent); or the unit reported the write
 *                                 as failed or did not complete it within about 30 s, or the serial
 *                                 exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRefXYZForCalib(int32_t handle,
                                                                        const CalibReference *reference); /* @1420 */

/**
 * Reads the factory data set's 15 XYZ count values into the reference record.
 *
 * Device command, no busy flag. Fills xyzCountForCalib only; refXyzForCalib is left as it is.
 *
 * @par Ordinal 1421
 *
 * @param[in]  handle    Device handle (::VRDX4_DeviceHandle).
 * @param[out] reference Must not be null. Its xyzCountForCalib on success; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   reference is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryXYZCountForCalib(int32_t handle,
                                                                          CalibReference *reference); /* @1421 */

/**
 * Writes the factory data set's 15 XYZ count values from the reference record.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * Sends xyzCountForCalib only, each value as 11-character decimal text.
 *
 * @par Ordinal 1422
 *
 * @param[in] handle    Device handle (::VRDX4_DeviceHandle).
 * @param[in] reference Must not be null. Its xyzCountForCalib values, each above -1e10 and below
 *                      1e11.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         a value does not fit its text (or is not a number); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          reference is null (nothing sent); or the unit reported the write
 *                                 as failed or did not complete it within about 30 s, or the serial
 *                                 exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryXYZCountForCalib(int32_t handle,
                                                                          const CalibReference *reference); /* @1422 */

/**
 * Reads the user data set's correction data index.
 *
 * Device command, no busy flag. The value is reported as the unit holds it, without a range test.
 * (The user set has no data index of its own.)
 *
 * @par Ordinal 1433
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] index  Must not be null. Set to 0 first; the index (0 to 255) on success; 0 on
 *                    failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   index is null (nothing sent); or the serial exchange failed, or a TQ580
 *                          device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCorrectionDataIndex(int32_t handle, uint16_t *index); /* @1433 */

/**
 * Sets the user data set's correction data index, 0 to 3.
 *
 * Device command, no busy flag. Needs the unit's control. A bad index is VRDX4_ERR_FAIL here, not
 * VRDX4_ERR_PARAM.
 *
 * @par Ordinal 1434
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] index  0 to 3.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       index above 3 (checked before the handle; nothing sent); or the unit
 *                              reported the write as failed or did not complete it within about 30
 *                              s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCorrectionDataIndex(int32_t handle, uint16_t index); /* @1434 */

/**
 * Reads the user data set's 16-byte description.
 *
 * Device command, no busy flag.
 *
 * @par Ordinal 1435
 *
 * @param[in]  handle      Device handle (::VRDX4_DeviceHandle).
 * @param[out] description Buffer of at least 17 bytes; must not be null. On success the 16 bytes as
 *                         stored and a NUL after them; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   description is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserDataDesc(int32_t handle, char *description); /* @1435 */

/**
 * Writes the user data set's 16-byte description.
 *
 * Device command, no busy flag. Needs the unit's control; allowed in either sensor mode. Sends 16
 * bytes: the caller's bytes up to the first NUL, zero-filled.
 *
 * @par Ordinal 1436
 *
 * @param[in] handle      Device handle (::VRDX4_DeviceHandle).
 * @param[in] description 16 bytes, or a shorter zero-terminated text; must not be null.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       description is null (nothing sent); or the unit reported the write
 *                              as failed or did not complete it within about 30 s, or the serial
 *                              exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserDataDesc(int32_t handle, const char *description); /* @1436 */

/**
 * Reads the user data set's correction day.
 *
 * Device command, no busy flag. Each part is converted from its text and not range-tested. Any
 * output may be null; the read takes place all the same.
 *
 * @par Ordinal 1437
 *
 * @param[in]  handle Device handle (::VRDX4_DeviceHandle).
 * @param[out] year   Year, or null. Written only on success.
 * @param[out] month  Month, or null. Written only on success.
 * @param[out] day    Day, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserDataCorrectDay(int32_t handle, int32_t *year,
                                                                     int32_t *month, int32_t *day); /* @1437 */

/**
 * Writes the user data set's correction day.
 *
 * Device command, no busy flag. Needs the unit's control; allowed in either sensor mode. Sent as
 * the 8 characters "%4d%02d%02d"; 0 passes for each part (all three 0 send three blanks and five
 * zeros).
 *
 * @par Ordinal 1438
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @param[in] year   Year, 0 to 3000.
 * @param[in] month  Month, 0 to 12.
 * @param[in] day    Day, 0 to 31.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      year above 3000, month above 12 or day above 31, negative values
 *                              included; nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup data_set
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserDataCorrectDay(int32_t handle, int32_t year,
                                                                     int32_t month, int32_t day); /* @1438 */

/**
 * Reads the user data set's calibration data: target brightness, target temperature, type and 24
 * values.
 *
 * Device command, no busy flag. Any output may be null; the read takes place all the same. Values
 * are not validated.
 *
 * @par Ordinal 1439
 *
 * @param[in]  handle       Device handle (::VRDX4_DeviceHandle).
 * @param[out] targetBright Target brightness (integer part plus hundredths), or null. Written only
 *                          on success.
 * @param[out] targetTemp   Target temperature, or null. Written only on success.
 * @param[out] calibType    0, 1, or 2 for another stored type; or null. Written only on success.
 * @param[out] calibValues  Array of 24 doubles, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCalibData(int32_t handle, double *targetBright,
                                                                double *targetTemp, int32_t *calibType,
                                                                double *calibValues); /* @1439 */

/**
 * Writes the user data set's calibration data: target brightness, target temperature, type and 24
 * values.
 *
 * Device command, no busy flag. Needs the unit's control; allowed in either sensor mode. Checks, in
 * this order: the type, the two targets, the array, its values.
 *
 * @par Ordinal 1440
 *
 * @param[in] handle       Device handle (::VRDX4_DeviceHandle).
 * @param[in] targetBright Target brightness, 0.0 to 65535.99.
 * @param[in] targetTemp   Target temperature, 0.0 to 65535.99.
 * @param[in] calibType    0 or 1.
 * @param[in] calibValues  Array of 24 doubles; must not be null. Each value above -1e10 and below
 *                         1e11.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      calibType is neither 0 nor 1, a target lies outside 0.0 to 65535.99,
 *                              or a value does not fit its text (or is not a number); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       calibValues is null (nothing sent); or the unit reported the write
 *                              as failed or did not complete it within about 30 s, or the serial
 *                              exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCalibData(int32_t handle, double targetBright,
                                                                double targetTemp, int32_t calibType,
                                                                const double *calibValues); /* @1440 */

/**
 * Reads the user data set's 15 reference XYZ values into the reference record.
 *
 * Device command, no busy flag. Fills refXyzForCalib only; xyzCountForCalib is left as it is.
 *
 * @par Ordinal 1441
 *
 * @param[in]  handle    Device handle (::VRDX4_DeviceHandle).
 * @param[out] reference Must not be null. Its refXyzForCalib on success; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   reference is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRefXYZForCalib(int32_t handle,
                                                                     CalibReference *reference); /* @1441 */

/**
 * Writes the user data set's 15 reference XYZ values from the reference record.
 *
 * Device command, no busy flag. Needs the unit's control; allowed in either sensor mode. Sends
 * refXyzForCalib only.
 *
 * @par Ordinal 1442
 *
 * @param[in] handle    Device handle (::VRDX4_DeviceHandle).
 * @param[in] reference Must not be null. Its refXyzForCalib values, each above -1e10 and below
 *                      1e11.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      a value does not fit its text (or is not a number); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       reference is null (nothing sent); or the unit reported the write as
 *                              failed or did not complete it within about 30 s, or the serial
 *                              exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRefXYZForCalib(int32_t handle,
                                                                     const CalibReference *reference); /* @1442 */

/**
 * Reads the user data set's 15 XYZ count values into the reference record.
 *
 * Device command, no busy flag. Fills xyzCountForCalib only; refXyzForCalib is left as it is.
 *
 * @par Ordinal 1443
 *
 * @param[in]  handle    Device handle (::VRDX4_DeviceHandle).
 * @param[out] reference Must not be null. Its xyzCountForCalib on success; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   reference is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserXYZCountForCalib(int32_t handle,
                                                                       CalibReference *reference); /* @1443 */

/**
 * Writes the user data set's 15 XYZ count values from the reference record.
 *
 * Device command, no busy flag. Needs the unit's control; allowed in either sensor mode. Sends
 * xyzCountForCalib only.
 *
 * @par Ordinal 1444
 *
 * @param[in] handle    Device handle (::VRDX4_DeviceHandle).
 * @param[in] reference Must not be null. Its xyzCountForCalib values, each above -1e10 and below
 *                      1e11.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      a value does not fit its text (or is not a number); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       reference is null (nothing sent); or the unit reported the write as
 *                              failed or did not complete it within about 30 s, or the serial
 *                              exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserXYZCountForCalib(int32_t handle,
                                                                       const CalibReference *reference); /* @1444 */

/**
 * Tells the unit to use the calibration data; names no data set.
 *
 * Device command, no busy flag. A write with no payload: needs the unit's control and waits for the
 * unit to complete it.
 *
 * @par Ordinal 1455
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the unit completed the command.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SendColorSensorCalibData(int32_t handle); /* @1455 */

/**
 * Reads the factory data set's target brightness, target temperature and calibration type from
 * their short record.
 *
 * Device command, no busy flag. Any output may be null; the read takes place all the same.
 *
 * @par Ordinal 1460
 *
 * @param[in]  handle       Device handle (::VRDX4_DeviceHandle).
 * @param[out] targetBright Target brightness (integer part plus hundredths), or null. Written only
 *                          on success.
 * @param[out] targetTemp   Target temperature, or null. Written only on success.
 * @param[out] calibType    0, 1, or 2 for another stored type; or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryTargetBrightAndTemp(int32_t handle,
                                                                             double *targetBright,
                                                                             double *targetTemp,
                                                                             int32_t *calibType); /* @1460 */

/**
 * Reads the user data set's target brightness, target temperature and calibration type from their
 * short record.
 *
 * Device command, no busy flag. Any output may be null; the read takes place all the same.
 *
 * @par Ordinal 1461
 *
 * @param[in]  handle       Device handle (::VRDX4_DeviceHandle).
 * @param[out] targetBright Target brightness (integer part plus hundredths), or null. Written only
 *                          on success.
 * @param[out] targetTemp   Target temperature, or null. Written only on success.
 * @param[out] calibType    0, 1, or 2 for another stored type; or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup calib_data
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserTargetBrightAndTemp(int32_t handle,
                                                                          double *targetBright,
                                                                          double *targetTemp,
                                                                          int32_t *calibType); /* @1461 */

/* ---- Colour data sets: correction values, points, gamma, threshold, current and maker data ----- */

/**
 * Reads the factory data set's 54 correction values.
 *
 * Device command, no busy flag. Correction values: 54 doubles, two blocks of nine triples (elements
 * 0 to 26 and 27 to 53; triple t of a block is its elements 3t to 3t + 2). A sensor unit sends them
 * in one exchange. With a device that is not a sensor unit (a TQ580 device) they move in three
 * pieces, each selected by a write: reads need control too, every failure there is VRDX4_ERR_FAIL,
 * and the pieces read before a failure stay in the array. Values are converted from their decimal
 * texts and not validated. (The name's spelling is fixed by the export table.)
 *
 * @par Ordinal 1423
 *
 * @param[in]  handle           Device handle (::VRDX4_DeviceHandle).
 * @param[out] correctionValues Array of 54 doubles; must not be null. Filled on success; untouched
 *                              after a failed read of a sensor unit.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK       read.
 * @retval VRDX4_ERR_FAIL correctionValues is null (nothing sent); or the serial exchange failed, or
 *                        a TQ580 device reported the read as failed; or, with a device that is not
 *                        a sensor unit or a handle that names no device, any failure (no control
 *                        included).
 * @retval other          a failed transfer on the monitor channel: the monitor library's own
 *                        negative value.
 * @ingroup correction_values
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCorrecttionData(int32_t handle, double *correctionValues); /* @1423 */

/**
 * Writes the factory data set's 54 correction values.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * Each value travels as 11-character decimal text, rounded to the nearest that fits; a value without an
 * 11-character text: VRDX4_ERR_PARAM, nothing sent. A sensor unit takes them in one exchange; a
 * device that is not a sensor unit in three pieces, where every failure is VRDX4_ERR_FAIL and the
 * pieces written before it stay written.
 *
 * @par Ordinal 1424
 *
 * @param[in] handle           Device handle (::VRDX4_DeviceHandle).
 * @param[in] correctionValues Array of 54 doubles, each above -1e10 and below 1e11; must not be
 *                             null.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         a value does not fit its text (or is not a number); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    a sensor unit, and the library does not hold its control; nothing
 *                                 sent.
 * @retval VRDX4_ERR_FAIL          correctionValues is null (nothing sent); or the unit reported the
 *                                 write as failed or did not complete it within about 30 s, or the
 *                                 serial exchange failed; or, with a device that is not a sensor
 *                                 unit or a handle that names no device, any failure (no control
 *                                 included).
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup correction_values
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCorrecttionData(int32_t handle,
                                                                        const double *correctionValues); /* @1424 */

/**
 * Reads the user data set's 54 correction values.
 *
 * Device command, no busy flag. Two blocks of nine triples, as
 * VRDX4C_GetColorSensorFactoryCorrecttionData(); a device that is not a sensor unit sends them in
 * three pieces, which need control, and every failure there is VRDX4_ERR_FAIL.
 *
 * @par Ordinal 1445
 *
 * @param[in]  handle           Device handle (::VRDX4_DeviceHandle).
 * @param[out] correctionValues Array of 54 doubles; must not be null. Filled on success; untouched
 *                              after a failed read of a sensor unit (pieces read before a failure
 *                              stay).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK       read.
 * @retval VRDX4_ERR_FAIL correctionValues is null (nothing sent); or the serial exchange failed, or
 *                        a TQ580 device reported the read as failed; or, with a device that is not
 *                        a sensor unit or a handle that names no device, any failure (no control
 *                        included).
 * @retval other          a failed transfer on the monitor channel: the monitor library's own
 *                        negative value.
 * @ingroup correction_values
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCorrecttionData(int32_t handle, double *correctionValues); /* @1445 */

/**
 * Writes the user data set's 54 correction values.
 *
 * Device command, no busy flag. Needs the unit's control; allowed in either sensor mode. Values as
 * VRDX4C_SetColorSensorFactoryCorrecttionData(); a device that is not a sensor unit takes them in
 * three pieces, where every failure is VRDX4_ERR_FAIL.
 *
 * @par Ordinal 1446
 *
 * @param[in] handle           Device handle (::VRDX4_DeviceHandle).
 * @param[in] correctionValues Array of 54 doubles, each above -1e10 and below 1e11; must not be
 *                             null.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      a value does not fit its text (or is not a number); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL a sensor unit, and the library does not hold its control; nothing
 *                              sent.
 * @retval VRDX4_ERR_FAIL       correctionValues is null (nothing sent); or the unit reported the
 *                              write as failed or did not complete it within about 30 s, or the
 *                              serial exchange failed; or, with a device that is not a sensor unit
 *                              or a handle that names no device, any failure (no control included).
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup correction_values
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCorrecttionData(int32_t handle, const double *correctionValues); /* @1446 */

/**
 * Reads the factory data set's correction points with their reference XYZ: the nine point values
 * and the XYZ half of the reference.
 *
 * Device command, no busy flag. Correction points: nine point values with the XYZ or the RGB half
 * of the reference. Fills pointValues and refXyzForCorrection; rgbForCorrection is left as it is.
 *
 * @par Ordinal 1425
 *
 * @param[in]  handle      Device handle (::VRDX4_DeviceHandle).
 * @param[out] pointValues Array of 9 doubles, one per correction point; must not be null. Written
 *                         only on success.
 * @param[out] reference   Must not be null. Its refXyzForCorrection on success; untouched on
 *                         failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   pointValues or reference is null (nothing sent); or the serial exchange
 *                          failed, or a TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRefXYZForCorrectionData(int32_t handle, double *pointValues,
                                                                                CorrectionReference *reference); /* @1425 */

/**
 * Writes the factory data set's correction points with their reference XYZ.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * Sends the nine values of pointValues and the refXyzForCorrection half, each as 11-character
 * decimal text.
 *
 * @par Ordinal 1426
 *
 * @param[in] handle      Device handle (::VRDX4_DeviceHandle).
 * @param[in] pointValues Array of 9 doubles; must not be null. Each value above -1e10 and below
 *                        1e11.
 * @param[in] reference   Must not be null. Its refXyzForCorrection values, in the same range.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         a value does not fit its text (or is not a number); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          pointValues or reference is null (nothing sent); or the unit
 *                                 reported the write as failed or did not complete it within about
 *                                 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRefXYZForCorrectionData(
    int32_t handle, const double *pointValues, const CorrectionReference *reference); /* @1426 */

/**
 * Reads the factory data set's correction points with their RGB: the nine point values and the RGB
 * half of the reference.
 *
 * Device command, no busy flag. Fills pointValues (with the values stored beside the RGB triples)
 * and rgbForCorrection; refXyzForCorrection is left as it is.
 *
 * @par Ordinal 1427
 *
 * @param[in]  handle      Device handle (::VRDX4_DeviceHandle).
 * @param[out] pointValues Array of 9 doubles; must not be null. Written only on success.
 * @param[out] reference   Must not be null. Its rgbForCorrection on success; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   pointValues or reference is null (nothing sent); or the serial exchange
 *                          failed, or a TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRGBForCorrectionData(int32_t handle, double *pointValues,
                                                                             CorrectionReference *reference); /* @1427 */

/**
 * Writes the factory data set's correction points with their RGB.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * Sends the nine values of pointValues and the rgbForCorrection half.
 *
 * @par Ordinal 1428
 *
 * @param[in] handle      Device handle (::VRDX4_DeviceHandle).
 * @param[in] pointValues Array of 9 doubles; must not be null. Each value above -1e10 and below
 *                        1e11.
 * @param[in] reference   Must not be null. Its rgbForCorrection values, in the same range.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         a value does not fit its text (or is not a number); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          pointValues or reference is null (nothing sent); or the unit
 *                                 reported the write as failed or did not complete it within about
 *                                 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRGBForCorrectionData(int32_t handle,
                                                                             const double *pointValues,
                                                                             const CorrectionReference *reference); /* @1428 */

/**
 * Reads the user data set's correction points with their reference XYZ.
 *
 * Device command, no busy flag. Fills pointValues and refXyzForCorrection; rgbForCorrection is left
 * as it is.
 *
 * @par Ordinal 1447
 *
 * @param[in]  handle      Device handle (::VRDX4_DeviceHandle).
 * @param[out] pointValues Array of 9 doubles; must not be null. Written only on success.
 * @param[out] reference   Must not be null. Its refXyzForCorrection on success; untouched on
 *                         failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   pointValues or reference is null (nothing sent); or the serial exchange
 *                          failed, or a TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRefXYZForCorrectionData(int32_t handle, double *pointValues,
                                                                             CorrectionReference *reference); /* @1447 */

/**
 * Writes the user data set's correction points with their reference XYZ.
 *
 * Device command, no busy flag. Needs the unit's control; allowed in either sensor mode. Sends the
 * nine values of pointValues and the refXyzForCorrection half.
 *
 * @par Ordinal 1448
 *
 * @param[in] handle      Device handle (::VRDX4_DeviceHandle).
 * @param[in] pointValues Array of 9 doubles; must not be null. Each value above -1e10 and below
 *                        1e11.
 * @param[in] reference   Must not be null. Its refXyzForCorrection values, in the same range.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      a value does not fit its text (or is not a number); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       pointValues or reference is null (nothing sent); or the unit
 *                              reported the write as failed or did not complete it within about 30
 *                              s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRefXYZForCorrectionData(int32_t handle,
                                                                             const double *pointValues,
                                                                             const CorrectionReference *reference); /* @1448 */

/**
 * Reads the user data set's correction points with their RGB.
 *
 * Device command, no busy flag. Fills pointValues (with the values stored beside the RGB triples)
 * and rgbForCorrection; refXyzForCorrection is left as it is.
 *
 * @par Ordinal 1449
 *
 * @param[in]  handle      Device handle (::VRDX4_DeviceHandle).
 * @param[out] pointValues Array of 9 doubles; must not be null. Written only on success.
 * @param[out] reference   Must not be null. Its rgbForCorrection on success; untouched on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   pointValues or reference is null (nothing sent); or the serial exchange
 *                          failed, or a TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRGBForCorrectionData(int32_t handle, double *pointValues,
                                                                          CorrectionReference *reference); /* @1449 */

/**
 * Writes the user data set's correction points with their RGB.
 *
 * Device command, no busy flag. Needs the unit's control; allowed in either sensor mode. Sends the
 * nine values of pointValues and the rgbForCorrection half.
 *
 * @par Ordinal 1450
 *
 * @param[in] handle      Device handle (::VRDX4_DeviceHandle).
 * @param[in] pointValues Array of 9 doubles; must not be null. Each value above -1e10 and below
 *                        1e11.
 * @param[in] reference   Must not be null. Its rgbForCorrection values, in the same range.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      a value does not fit its text (or is not a number); nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       pointValues or reference is null (nothing sent); or the unit
 *                              reported the write as failed or did not complete it within about 30
 *                              s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRGBForCorrectionData(int32_t handle, const double *pointValues,
                                                                          const CorrectionReference *reference); /* @1450 */

/**
 * Reads the factory data set's gamma for correction.
 *
 * Device command, no busy flag. Gamma 0 to 6553.5 in tenths. A failed read leaves 0.0.
 *
 * @par Ordinal 1429
 *
 * @param[in]  handle             Device handle (::VRDX4_DeviceHandle).
 * @param[out] gammaForCorrection Must not be null. Set to 0.0 first; the gamma, a multiple of 0.1,
 *                                on success; 0.0 on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   gammaForCorrection is null (nothing sent); or the serial exchange
 *                          failed, or a TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryGammaForCorrectionData(int32_t handle,
                                                                               double *gammaForCorrection); /* @1429 */

/**
 * Writes the factory data set's gamma for correction.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * Stored in tenths, rounded to the nearest tenth (2.2 is stored as 22).
 *
 * @par Ordinal 1430
 *
 * @param[in] handle             Device handle (::VRDX4_DeviceHandle).
 * @param[in] gammaForCorrection Gamma, 0.0 to 6553.5.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         the gamma is negative, from 6553.55 on, or not a number; nothing
 *                                 sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryGammaForCorrectionData(int32_t handle,
                                                                               double gammaForCorrection); /* @1430 */

/**
 * Reads the factory data set's threshold for correction.
 *
 * Device command, no busy flag. Threshold 0 to 65535.99 in hundredths. A failed read leaves 0.0.
 *
 * @par Ordinal 1431
 *
 * @param[in]  handle                 Device handle (::VRDX4_DeviceHandle).
 * @param[out] thresholdForCorrection Must not be null. Set to 0.0 first; the threshold (integer
 *                                    part plus hundredths) on success; 0.0 on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   thresholdForCorrection is null (nothing sent); or the serial exchange
 *                          failed, or a TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryThresholdForCorrection(int32_t handle,
                                                                               double *thresholdForCorrection); /* @1431 */

/**
 * Writes the factory data set's threshold for correction.
 *
 * Device command, no busy flag. Refused in sensor mode 0 (checked first); needs the unit's control.
 * Stored as integer part and hundredths, rounded to the nearest hundredth (1.999 reads back as
 * 2.0).
 *
 * @par Ordinal 1432
 *
 * @param[in] handle                 Device handle (::VRDX4_DeviceHandle).
 * @param[in] thresholdForCorrection Threshold, 0.0 to 65535.99.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK                written.
 * @retval VRDX4_ERR_NOT_AVAILABLE the device is in sensor mode 0; nothing sent.
 * @retval VRDX4_ERR_PARAM         the threshold lies outside 0.0 to 65535.99 or is not a number;
 *                                 nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL    the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE        the handle names no device.
 * @retval VRDX4_ERR_FAIL          the unit reported the write as failed or did not complete it
 *                                 within about 30 s, or the serial exchange failed.
 * @retval other                   a failed transfer on the monitor channel: the monitor library's
 *                                 own negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryThresholdForCorrection(int32_t handle,
                                                                               double thresholdForCorrection); /* @1432 */

/**
 * Reads the user data set's gamma for correction.
 *
 * Device command, no busy flag. Gamma in tenths; a failed read leaves 0.0.
 *
 * @par Ordinal 1451
 *
 * @param[in]  handle             Device handle (::VRDX4_DeviceHandle).
 * @param[out] gammaForCorrection Must not be null. Set to 0.0 first; the gamma, a multiple of 0.1,
 *                                on success; 0.0 on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   gammaForCorrection is null (nothing sent); or the serial exchange
 *                          failed, or a TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserGammaForCorrectionData(int32_t handle,
                                                                            double *gammaForCorrection); /* @1451 */

/**
 * Writes the user data set's gamma for correction.
 *
 * Device command, no busy flag. Needs the unit's control; allowed in either sensor mode. Stored in
 * tenths, rounded to the nearest tenth.
 *
 * @par Ordinal 1452
 *
 * @param[in] handle             Device handle (::VRDX4_DeviceHandle).
 * @param[in] gammaForCorrection Gamma, 0.0 to 6553.5.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      the gamma is negative, from 6553.55 on, or not a number; nothing
 *                              sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserGammaForCorrectionData(int32_t handle,
                                                                            double gammaForCorrection); /* @1452 */

/**
 * Reads the user data set's threshold for correction.
 *
 * Device command, no busy flag. Threshold in hundredths; a failed read leaves 0.0.
 *
 * @par Ordinal 1453
 *
 * @param[in]  handle                 Device handle (::VRDX4_DeviceHandle).
 * @param[out] thresholdForCorrection Must not be null. Set to 0.0 first; the threshold on success;
 *                                    0.0 on failure.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   thresholdForCorrection is null (nothing sent); or the serial exchange
 *                          failed, or a TQ580 device reported the read as failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserThresholdForCorrection(int32_t handle,
                                                                            double *thresholdForCorrection); /* @1453 */

/**
 * Writes the user data set's threshold for correction.
 *
 * Device command, no busy flag. Needs the unit's control; allowed in either sensor mode. Stored as
 * integer part and hundredths, rounded to the nearest hundredth.
 *
 * @par Ordinal 1454
 *
 * @param[in] handle                 Device handle (::VRDX4_DeviceHandle).
 * @param[in] thresholdForCorrection Threshold, 0.0 to 65535.99.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             written.
 * @retval VRDX4_ERR_PARAM      the threshold lies outside 0.0 to 65535.99 or is not a number;
 *                              nothing sent.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserThresholdForCorrection(int32_t handle,
                                                                            double thresholdForCorrection); /* @1454 */

/**
 * Tells the unit to use the correction data (no payload); names no data set.
 *
 * Device command, no busy flag. A write: needs the unit's control and waits for the unit to
 * complete it.
 *
 * @par Ordinal 1456
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the unit completed the command.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SendColorSensorCorrectionData(int32_t handle); /* @1456 */

/**
 * Reads the calibration data that the unit currently works with: its type and 24 values.
 *
 * Device command, no busy flag. Belongs to no data set. The calibration reads accept null outputs
 * and still read.
 *
 * @par Ordinal 1457
 *
 * @param[in]  handle      Device handle (::VRDX4_DeviceHandle).
 * @param[out] calibType   0, 1, or 2 for another stored type; or null. Written only on success.
 * @param[out] calibValues Array of 24 doubles, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read (also with both outputs null).
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup current_calib
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorCurrentCalibData(int32_t handle, int32_t *calibType,
                                                                   double *calibValues); /* @1457 */

/**
 * Reads the 54 correction values that the unit currently works with.
 *
 * Device command, no busy flag. Belongs to no data set; the correction values read needs its array.
 * Laid out as the stored correction values; a device that is not a sensor unit sends them in three
 * pieces, which need control, every failure there is VRDX4_ERR_FAIL, and pieces read before a
 * failure stay in the array.
 *
 * @par Ordinal 1458
 *
 * @param[in]  handle           Device handle (::VRDX4_DeviceHandle).
 * @param[out] correctionValues Array of 54 doubles; must not be null. Filled on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK       read.
 * @retval VRDX4_ERR_FAIL correctionValues is null (nothing sent); or the serial exchange failed, or
 *                        a TQ580 device reported the read as failed; or, with a device that is not
 *                        a sensor unit or a handle that names no device, any failure (no control
 *                        included).
 * @retval other          a failed transfer on the monitor channel: the monitor library's own
 *                        negative value.
 * @ingroup current_calib
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorCurrentCorrecttionData(int32_t handle, double *correctionValues); /* @1458 */

/**
 * Tells the unit to delete correction data.
 *
 * Device command, no busy flag. A write with no payload: needs the unit's control and waits for the
 * unit to complete it. Which correction data the unit deletes is the unit's matter; the command
 * names no data set.
 *
 * @par Ordinal 1459
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the unit completed the command.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup current_calib
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_DeleteCorrectionData(int32_t handle); /* @1459 */

/**
 * Reads the maker's calibration data: 24 values.
 *
 * Device command, no busy flag. Belongs to no data set. A null array is accepted: the read still
 * takes place and nothing is stored. (The name's spelling is fixed by the export table.)
 *
 * @par Ordinal 1462
 *
 * @param[in]  handle      Device handle (::VRDX4_DeviceHandle).
 * @param[out] calibValues Array of 24 doubles, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read (also with a null array).
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup current_calib
 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColrSensorMakerCalibData(int32_t handle, double *calibValues); /* @1462 */

/**
 * Writes all five correction items of the chosen data set: correction values, correction points
 * with reference XYZ and with RGB, gamma and threshold.
 *
 * A null pointer skips its item, and the setter skips a gamma or threshold of exactly 0.0 (it tests
 * only the reference pointer of the two point arrays). VRDX4_ERR_NOT_AVAILABLE if any step gave it,
 * else VRDX4_ERR_FAIL if any failed. The items are written in that order, each whatever an earlier
 * one returned, and nothing written is undone; with reference, the reference XYZ and the RGB
 * records are both written with pointValues (a null pointValues makes both fail). A gamma or
 * threshold of 0 cannot be written here; use the VRDX4C_* commands. Runs under the busy flag; the
 * writes need the unit's control, and the factory set's are refused in sensor mode 0.
 *
 * @par Ordinal 522
 *
 * @param[in] handle                 Device handle (::VRDX4_DeviceHandle).
 * @param[in] correctionValues       Array of 54 doubles, or null to skip them. Each value above
 *                                   -1e10 and below 1e11.
 * @param[in] pointValues            Array of 9 doubles, used when reference is given; each value in
 *                                   the same range.
 * @param[in] reference              Both halves of the correction points' reference, or null to
 *                                   skip both point records.
 * @param[in] gammaForCorrection     Gamma, 0.0 to 6553.5; exactly 0.0 skips it.
 * @param[in] thresholdForCorrection Threshold, 0.0 to 65535.99; exactly 0.0 skips it.
 * @return The combined result of the items written:
 * @retval VRDX4_OK                every item given was written (also when nothing was given:
 *                                 nothing sent).
 * @retval VRDX4_ERR_NOT_AVAILABLE an item was refused in sensor mode 0 (the factory set is chosen).
 * @retval VRDX4_ERR_FAIL          any other failure of an item, whatever its code (VRDX4_ERR_PARAM,
 *                                 VRDX4_ERR_NO_CONTROL, VRDX4_ERR_HANDLE included).
 * @retval VRDX4_ERR_BUSY          another call kept the device busy for about 60 s; nothing done.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorCorrectionData(int32_t handle, const double *correctionValues,
                                                                const double *pointValues,
                                                                const CorrectionReference *reference,
                                                                double gammaForCorrection,
                                                                double thresholdForCorrection); /* @522 */

/**
 * Reads all five correction items of the chosen data set: correction values, correction points with
 * reference XYZ and with RGB, gamma and threshold.
 *
 * A null pointer skips its item; the two point records are read only when both pointValues and
 * reference are given, reference XYZ first, then RGB, so pointValues ends up with the values stored
 * beside the RGB triples. Every item runs whatever an earlier one returned; each output is written
 * by its own read only. Runs under the busy flag. With a device that is not a sensor unit the
 * correction values need control (see VRDX4C_GetColorSensorFactoryCorrecttionData()).
 *
 * @par Ordinal 523
 *
 * @param[in]  handle                 Device handle (::VRDX4_DeviceHandle).
 * @param[out] correctionValues       Array of 54 doubles, or null. Filled when its read succeeds.
 * @param[out] pointValues            Array of 9 doubles, or null. Written when a point record read
 *                                    succeeds.
 * @param[out] reference              Correction points' reference, or null. Each half written when
 *                                    its own read succeeds.
 * @param[out] gammaForCorrection     Gamma, or null. 0.0 when its read fails.
 * @param[out] thresholdForCorrection Threshold, or null. 0.0 when its read fails.
 * @return The combined result of the reads:
 * @retval VRDX4_OK       every item asked for was read (also when nothing was asked).
 * @retval VRDX4_ERR_FAIL any read failed, whatever its code.
 * @retval VRDX4_ERR_BUSY another call kept the device busy for about 60 s; nothing done.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCorrectionData(int32_t handle, double *correctionValues,
                                                                double *pointValues, CorrectionReference *reference,
                                                                double *gammaForCorrection,
                                                                double *thresholdForCorrection); /* @523 */

/**
 * Tells the unit to use the correction data.
 *
 * Runs VRDX4C_SendColorSensorCorrectionData() under the busy flag. Names no data set. Needs the
 * unit's control.
 *
 * @par Ordinal 525
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the unit completed the command.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup correction_points
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SendColorSensorCorrectionData(int32_t handle); /* @525 */

/**
 * Reads the calibration data that the unit currently works with: its type and 24 values.
 *
 * Runs VRDX4C_GetColorSensorCurrentCalibData() under the busy flag, whatever pointers were given.
 * The type output receives 2 when the read fails.
 *
 * @par Ordinal 526
 *
 * @param[in]  handle      Device handle (::VRDX4_DeviceHandle).
 * @param[out] calibType   0, 1, or 2 for another stored type; or null. Always written: 2 when the
 *                         read failed.
 * @param[out] calibValues Array of 24 doubles, or null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   the serial exchange failed, or a TQ580 device reported the read as
 *                          failed.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup current_calib
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCurrentCalibData(int32_t handle, int32_t *calibType,
                                                                  double *calibValues); /* @526 */

/**
 * Reads the 54 correction values that the unit currently works with.
 *
 * Runs VRDX4C_GetColorSensorCurrentCorrecttionData() under the busy flag. A device that is not a
 * sensor unit sends them in three pieces, which need control; every failure there is
 * VRDX4_ERR_FAIL.
 *
 * @par Ordinal 527
 *
 * @param[in]  handle           Device handle (::VRDX4_DeviceHandle).
 * @param[out] correctionValues Array of 54 doubles; must not be null. Filled on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK       read.
 * @retval VRDX4_ERR_FAIL correctionValues is null (nothing sent); or the serial exchange failed, or
 *                        a TQ580 device reported the read as failed; or, with a device that is not
 *                        a sensor unit or a handle that names no device, any failure (no control
 *                        included).
 * @retval VRDX4_ERR_BUSY another call kept the device busy for about 60 s; nothing done.
 * @retval other          a failed transfer on the monitor channel: the monitor library's own
 *                        negative value.
 * @ingroup current_calib
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCurrentCorrectionData(int32_t handle, double *correctionValues); /* @527 */

/**
 * Tells the unit to delete correction data.
 *
 * Runs VRDX4C_DeleteCorrectionData() under the busy flag. Needs the unit's control.
 *
 * @par Ordinal 530
 *
 * @param[in] handle Device handle (::VRDX4_DeviceHandle).
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK             the unit completed the command.
 * @retval VRDX4_ERR_NO_CONTROL the library does not hold the unit's control; nothing sent.
 * @retval VRDX4_ERR_HANDLE     the handle names no device.
 * @retval VRDX4_ERR_FAIL       the unit reported the write as failed or did not complete it within
 *                              about 30 s, or the serial exchange failed.
 * @retval VRDX4_ERR_BUSY       another call kept the device busy for about 60 s; nothing done.
 * @retval other                a failed transfer on the monitor channel: the monitor library's own
 *                              negative value.
 * @ingroup current_calib
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_DeleteColorSensorCorrectionData(int32_t handle); /* @530 */

/**
 * Reads the maker's calibration data: 24 values.
 *
 * Runs VRDX4C_GetColrSensorMakerCalibData() under the busy flag; unlike that command it needs the
 * array.
 *
 * @par Ordinal 532
 *
 * @param[in]  handle      Device handle (::VRDX4_DeviceHandle).
 * @param[out] calibValues Array of 24 doubles; must not be null. Written only on success.
 * @return VRDX4_OK or a failure code:
 * @retval VRDX4_OK         read.
 * @retval VRDX4_ERR_HANDLE the handle names no device.
 * @retval VRDX4_ERR_FAIL   calibValues is null (nothing sent); or the serial exchange failed, or a
 *                          TQ580 device reported the read as failed.
 * @retval VRDX4_ERR_BUSY   another call kept the device busy for about 60 s; nothing done.
 * @retval other            a failed transfer on the monitor channel: the monitor library's own
 *                          negative value.
 * @ingroup current_calib
 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorMakerCalibData(int32_t handle, double *calibValues); /* @532 */

#ifdef __cplusplus
}
#endif

#endif
