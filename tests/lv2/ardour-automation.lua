-- Drives Ardour 7 headless (ardour7-lua) with its dummy audio backend, as scripts/test-packages.sh
-- uses it, to show that a host's automation lane reaches a band:
--
--   ardour7-lua ardour-automation.lua create SESSION_DIR PLUGIN_URI EXPORT_DIR
--       makes a session with one stereo track "Check" whose only plug-in is the LV2 plug-in, band 1
--       on (a bell at 1 kHz) and a lane on "Band 1 Gain" from 0 dB at 0 s to -12 dB at 4 s,
--       played back; feeds the track the backend's 1 kHz sine, saves the session and exports
--       seconds 0 to 5 of it to EXPORT_DIR/create.wav
--   ardour7-lua ardour-automation.lua open SESSION_DIR PLUGIN_URI EXPORT_DIR
--       reopens that session as it was saved and exports it again to EXPORT_DIR/open.wav
--
-- Prints the lane as the session holds it. Every failure exits 1.

local action, folder, uri, exports = arg[1], arg[2], arg[3], arg[4]
local name = "automation"
local rate = 48000
local lane_seconds = 4
local export_seconds = 5
-- Ardour's own "WAV @ session-rate" export preset.
local wav_preset = "75969a1c-3133-4694-864b-a1fa50e43348"

local function fail (message)
	print ("error: " .. message)
	os.exit (1)
end

-- The dummy backend renders faster than real time and needs no server; this device gives each
-- capture port a sine a third of an octave above the one before, the fifth at 1 kHz.
local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
if not backend then
	fail ("no dummy backend")
end
backend:set_device_name ("Sine Wave 1K, 1/3 Oct")
local tone_port = "system:capture_5"

local session
if action == "create" then
	session = create_session (folder, name, rate)
else
	session = load_session (folder, name)
end
if not session then
	fail ("could not " .. action .. " the session in " .. folder)
end

if action == "create" then
	session:new_audio_track (2, 2, nil, 1, "Check", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
end
local track = session:route_by_name ("Check")
if track:isnil () then
	fail ("no track \"Check\"")
end
if action == "create" then
	local plugin = ARDOUR.LuaAPI.new_plugin (session, uri, ARDOUR.PluginType.LV2, "")
	if plugin:isnil () then
		fail ("Ardour could not load the LV2 plug-in " .. uri)
	end
	if track:add_processor_by_index (plugin, 0, nil, true) ~= 0 then
		fail ("the plug-in does not fit the stereo track")
	end
	track:to_track ():monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
end
local insert = track:nth_plugin (0)
if insert:isnil () then
	fail ("the track has no plug-in")
end

-- The plug-in's parameters are LV2 properties; Ardour names their controls after the property's URI.
local automatable = insert:to_automatable ()
local function control (id)
	for parameter in automatable:all_automatable_params ():iter () do
		local c = automatable:automation_control (parameter, false)
		if not c:isnil () and c:name () == "property-" .. uri .. ":" .. id then
			return c
		end
	end
	fail ("Ardour offers no control for the parameter " .. id)
end

local gain = control ("band1Gain")
if action == "create" then
	control ("band1Active"):set_value (1, PBD.GroupControlDisposition.NoGroup)
	local lane = gain:alist ()
	lane:add (Temporal.timepos_t (0), 0, false, false)
	lane:add (Temporal.timepos_t (lane_seconds * rate), -12, false, false)
	gain:set_automation_state (ARDOUR.AutoState.Play)
end

local lane = gain:alist ()
local points = {}
for _, seconds in ipairs ({ 0, lane_seconds / 2, lane_seconds }) do
	points[#points + 1] = string.format ("%g dB at %g s", lane:eval (Temporal.timepos_t (seconds * rate)), seconds)
end
print ("lane \"Band 1 Gain\": " .. lane:size () .. " points, "
	.. (gain:automation_state () == ARDOUR.AutoState.Play and "playing" or "not playing") .. ": " .. table.concat (points, ", "))

-- Only the 1 kHz sine feeds the track; the engine takes the new connections at its next cycles.
track:input ():disconnect_all (nil)
for channel = 0, 1 do
	if track:input ():nth (channel):connect (tone_port) ~= 0 then
		fail ("could not connect the track to " .. tone_port)
	end
end
os.execute ("sleep 1")

if action == "create" then
	session:save_state ("", false, false, false, false, false)
end

local export = session:simple_export ()
export:set_name (action)
export:set_folder (exports)
export:set_range (0, export_seconds * rate)
if not export:set_preset (wav_preset) or not export:check_outputs () or not export:run_export () then
	fail ("the export did not run")
end
print ("exported " .. exports .. "/" .. action .. ".wav")
io.stdout:flush ()

-- Ardour 7.3 frees a scripted export's channels twice whenever the export goes, collected or
-- dropped with the session, so the session (saved above) is left open: the engine stops and the
-- process ends without tearing either down. The engine leaves freewheeling a few cycles after the
-- export returns.
os.execute ("sleep 1")
io.stdout:flush ()
AudioEngine:stop (false)
os.exit (0, false)
